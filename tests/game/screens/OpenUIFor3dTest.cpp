#include <gtest/gtest.h>

#include "CityFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "game/screens/OpenUIFor3d.h"

namespace qb::game {
namespace {
using namespace qb::engine;

class OpenUIFor3dTest : public citytest::City {
 protected:
  GameObject& tower(const char* name) {
    GameObject* t = h.engine().find(std::string("Island/mainCity/") + name);
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  // Taps the screen where the tower stands, as a finger on the 3D city would.
  void tapOn(GameObject& t) {
    const glm::vec3 at = t.transform().position() + glm::vec3(0, 2, 0);
    const glm::vec3 s = Camera::main()->worldToScreenPoint(at);
    events().pointerDown(1, {s.x, s.y});
    events().pointerUp(1, {s.x, s.y});
    h.frames(1);
  }
  void unlockAll() {
    save().wqTa.unLock = save().achvTa.unLock = save().giftTa.unLock = 1;
    save().adTa.unLock = save().monsterTa.unLock = save().plantTa.unLock = 1;
    h.run(1.2);  // the city shows the towers on its next tick
  }
};

TEST_F(OpenUIFor3dTest, ATapOnTheAttackTowerOpensTheWallAndMarksTheTower) {
  unlockAll();
  GameObject& t = tower("ta_攻击");
  tapOn(t);
  EXPECT_TRUE(wall().isShow);
  GameObject* marker = t.find("select");
  ASSERT_TRUE(marker);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(gd().curSelectObj, marker);
  // The marker bobs half a unit and turns.
  const float y0 = marker->transform().position().y;
  h.run(2.1);
  EXPECT_NEAR(marker->transform().position().y - y0, 0.5f, 0.05f);
}

TEST_F(OpenUIFor3dTest, TapsWhileAPanelIsOpenAndOnTowersWithoutAPanelDoNothing) {
  unlockAll();
  LogCapture log;
  // A tower whose screen is missing from the scene.
  tower("ta_种植").getComponent<OpenUIFor3d>()->openUI = {};
  tapOn(tower("ta_种植"));
  EXPECT_TRUE(gd().openStack.empty());
  EXPECT_FALSE(tower("ta_种植").find("select")->activeSelf());
  bool logged = false;
  for (auto& l : log.lines()) logged |= l.text.find("no panel yet") != std::string::npos;
  EXPECT_TRUE(logged);

  tipPanel().Show();
  h.run(1.0);
  tapOn(tower("ta_攻击"));
  EXPECT_FALSE(wall().isShow);
  tipPanel().Hide();
  h.run(1.0);
  tapOn(tower("ta_攻击"));
  EXPECT_TRUE(wall().isShow);
}

TEST_F(OpenUIFor3dTest, TheCameraRigStandsUnderTheCityView) {
  ASSERT_TRUE(h.world().cityView);
  GameObject* rig = Camera::main()->gameObject().parent()->parent();
  EXPECT_EQ(rig->parent(), h.world().cityView.get());
}

}  // namespace
}  // namespace qb::game
