// The castle keep as a finger meets it: a tap on any point of the castle as it is drawn, at
// each city level's look, opens the city panel; a tap on a tower still opens the tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CityFixture.h"
#include "engine/device/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "game/screens/OpenUI.h"
#include "game/screens/TapShape.h"
#include "game/state/SaveInfo.h"

namespace qb::game {
namespace {
using namespace qb::engine;

class TapShapeTest : public citytest::City {
 protected:
  // Points inside each shown mesh of the castle (not the towers on its ring), on the screen.
  std::vector<std::string> names;
  std::vector<glm::vec2> castlePoints() {
    std::vector<glm::vec2> out;
    names.clear();
    GameObject* city = h.engine().find("Island/mainCity");
    std::vector<MeshRenderer*> meshes;
    city->getComponentsInChildren(meshes);
    for (MeshRenderer* m : meshes) {
      const GameObject& o = m->gameObject();
      if (!o.activeInHierarchy() || onRing(o)) continue;
      // Near enough the middle to lie inside a box, a cylinder or a cone alike.
      const float k = 0.2f;
      for (glm::vec3 p : {glm::vec3(0), glm::vec3(k, 0, 0), glm::vec3(-k, 0, 0), glm::vec3(0, 0, k),
                          glm::vec3(0, 0, -k), glm::vec3(0, k, 0), glm::vec3(0, -k, 0)}) {
        const glm::vec3 s = Camera::main()->worldToScreenPoint(o.transform().transformPoint(p));
        if (s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(Screen::width()) &&
            s.y < static_cast<float>(Screen::height()))
          out.emplace_back(s.x, s.y), names.push_back(o.name());
      }
    }
    return out;
  }
  // The towers on the castle's ring and the garden beside it are not the castle.
  static bool onRing(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
      if (p->name().rfind("ta_", 0) == 0 || p->name() == "garden") return true;
    return false;
  }
  // What a tap at a screen point lands on, by name ("" for nothing).
  std::string hitAt(glm::vec2 px) {
    RaycastHit hit;
    if (!Physics::raycast(Camera::main()->screenPointToRay(px), hit)) return "";
    return hit.gameObject ? hit.gameObject->name() : "";
  }
};

TEST_F(TapShapeTest, EveryDrawnPointOfTheCastleIsATapOnTheKeepAtEachCityLevel) {
  for (const int level : {0, 2, 5}) {
    SCOPED_TRACE(level);
    save().mainTa.Level.set(level);
    h.run(1.2);  // the city shows the level's pieces on its tick
    const std::vector<glm::vec2> points = castlePoints();
    ASSERT_GT(points.size(), 100u);
    int keep = 0;
    for (const glm::vec2& p : points) {
      const std::string hit = hitAt(p);
      // The keep, or a tower of the ring standing in front of the castle.
      EXPECT_TRUE(hit == "keep" || hit.rfind("ta_", 0) == 0)
          << names[&p - points.data()] << " " << hit << " at " << p.x << "," << p.y;
      keep += hit == "keep" ? 1 : 0;
    }
    EXPECT_GT(keep, static_cast<int>(points.size()) * 9 / 10);
  }
}

// A finger on a wall, a corner tower, the courtyard or the spire, through the event system as
// a touch arrives: the city panel opens.
TEST_F(TapShapeTest, AFingerOnAnyPartOfTheCastleOpensTheCityPanel) {
  save().mainTa.Level.set(5);
  h.run(1.2);
  OpenUI& panel = *h.world().canvas->find("MainCityUI")->getComponent<OpenUI>();
  const std::vector<glm::vec2> points = castlePoints();
  std::vector<std::string> tried;
  for (size_t i = 0; i < points.size(); ++i) {
    const std::string& piece = names[i];
    if (piece != "wall" && piece != "cornerTower" && piece != "courtyard" && piece != "orb")
      continue;
    if (std::find(tried.begin(), tried.end(), piece) != tried.end()) continue;
    if (hitAt(points[i]).rfind("ta_", 0) == 0) continue;  // a tower stands in front here
    if (events().isPointerOverUi(points[i])) continue;    // a name tag: not the castle's tap
    SCOPED_TRACE(piece);
    tried.push_back(piece);
    events().pointerDown(1, points[i]);
    events().pointerUp(1, points[i]);
    h.frames(1);
    EXPECT_TRUE(panel.isShow);
    panel.Hide();
    h.run(1.0);
  }
  EXPECT_EQ(tried.size(), 4u);
}

TEST_F(TapShapeTest, AHiddenPieceTakesNoTapAndTheTowersKeepTheirOwn) {
  save().mainTa.Level.set(0);  // no spire yet
  save().wqTa.unLock = 1;
  h.run(1.2);
  GameObject* spire = h.engine().find("Island/mainCity/mainCity_塔");
  ASSERT_TRUE(spire && !spire->activeSelf());
  // Where the spire's orb would stand, high above the keep: sky, or what lies behind.
  const glm::vec3 orb = spire->transform().transformPoint({0, 4.7f, 0});
  const glm::vec3 s = Camera::main()->worldToScreenPoint(orb);
  EXPECT_NE(hitAt({s.x, s.y}), "keep");
  GameObject* shop = h.engine().find("Island/mainCity/ta_商店");
  const glm::vec3 t =
      Camera::main()->worldToScreenPoint(shop->transform().position() + glm::vec3(0, 2, 0));
  EXPECT_EQ(hitAt({t.x, t.y}), "ta_商店");
  EXPECT_GT(h.engine().find("Island/mainCity/keep")->getComponent<TapShape>()->boxCount(), 10u);
}

}  // namespace
}  // namespace qb::game
