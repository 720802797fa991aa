#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/Monster.h"
#include "game/battle/Path.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/build/GameWorld.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using namespace qb::engine;

TEST(GameWorld, BuildsEveryLevelAndWeaponWithoutAMissingPart) {
  LogCapture log;
  test::GameHarness h;
  for (auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
  FightController& f = h.fight();
  ASSERT_EQ(f.levelList.size(), 12u);
  ASSERT_TRUE(f.wuJinLevel);
  EXPECT_EQ(f.wuJinLevel->id, 0);
  for (auto& l : f.levelList) {
    ASSERT_TRUE(l->cameraPos && l->boatPos && l->boat && l->path);
    EXPECT_FALSE(l->boat->activeSelf());
    EXPECT_GE(l->monsterWapperList.size(), 5u);
  }
  WqController& wq = h.wq();
  ASSERT_EQ(wq.zwqList.size(), 24u);
  int gatlings = 0, twins = 0;
  for (auto& w : wq.zwqList) {
    w->gameObject().setActive(true);  // binds the parts
    EXPECT_TRUE(w->kou) << w->id;
    EXPECT_TRUE(w->bullet) << w->id;
    gatlings += w->加特林枪管 ? 1 : 0;
    twins += w->kou2 ? 1 : 0;
  }
  EXPECT_GE(gatlings, 1);
  EXPECT_GE(twins, 1);
  EXPECT_EQ(wq.curZwq->id, 1);
  EXPECT_TRUE(GameData::Instance().QiangUi);
}

TEST(GameWorld, WallsAndAGroundCloseThePlayArea) {
  test::GameHarness h;
  // From a level's camera, rays in every direction end on the ground or an invisible wall.
  h.world().placeRigAt(h.level(3));
  glm::vec3 from = h.level(3).cameraPos->transform().position();
  int airWall = 0;
  for (int i = 0; i < 64; ++i) {
    float yaw = glm::radians(i * 45.0f), pitch = glm::radians((i / 8) * 22.0f - 80.0f);
    Ray r{from, glm::normalize(glm::vec3(std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                                         std::cos(yaw) * std::cos(pitch)))};
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(r, hit, 5000)) << i;
    // The camera stands behind the base, near the city: a ray behind it may end on a tower.
    const GameObject* up = hit.gameObject->parent();
    const bool tower = up && up->name() == "mainCity";
    ASSERT_TRUE(hit.gameObject->compareTag("AirWall") || hit.gameObject->compareTag("Ground") ||
                tower)
        << hit.gameObject->name();
    airWall += hit.gameObject->compareTag("AirWall");
  }
  EXPECT_GT(airWall, 0);
}

TEST(GameWorld, ALevelWithoutAWaveOfAKnownMonsterIsLeftOut) {
  Content c = test::GameHarness::smallContent({{99, 2, 1.0f}, {98, 1, 1.0f}});
  c.levels.push_back(c.levels[0]);
  c.levels.back().id = 2;
  c.levels.back().waves = {{99, 2, 1.0f}, {1, 3, 1.0f}};
  LogCapture log;
  test::GameHarness h(c);
  EXPECT_TRUE(log.containsError("level 1: no wave can be fought, left out"));
  EXPECT_TRUE(log.containsError("level 0: no wave can be fought, left out"));
  EXPECT_FALSE(h.world().level(1));
  EXPECT_FALSE(h.fight().wuJinLevel);
  // One known kind is enough: the level stays, with that wave only.
  ASSERT_EQ(h.fight().levelList.size(), 1u);
  Level* two = h.world().level(2);
  ASSERT_TRUE(two);
  ASSERT_EQ(two->monsterWapperList.size(), 1u);
  EXPECT_EQ(two->monsterWapperList[0].count, 3);
}

TEST(GameWorld, ALevelsHitPointScaleWeighsItsMonstersAndNoOtherLevels) {
  Content c = test::GameHarness::smallContent({{1, 2, 1.0f}, {1, 1, 1.0f}});
  c.levels.push_back(c.levels[0]);
  c.levels.back().id = 2;
  c.levels.back().hpScale = 2.56f;
  c.levels.push_back(c.levels[0]);
  c.levels.back().id = 3;
  c.levels.back().hpScale = 0.01f;
  c.monsters.push_back(c.monsters[0]);
  c.monsters.back().id = 2;
  c.monsters.back().hp = 100000000;
  c.levels.push_back(c.levels[0]);
  c.levels.back().id = 4;
  c.levels.back().hpScale = 1000;
  c.levels.back().waves = {{2, 1, 1.0f}};
  test::GameHarness h(c);
  // What a monster of the wave comes with, before the difficulty and the endless passes.
  auto hp = [&](int level, size_t wave) {
    Level* l = h.world().level(level);
    if (!l) return -1;
    const MonsterWapper& w = l->monsterWapperList.at(wave);
    return MonsterWapper::scaled(w.monster->Hp.get(), w.hpScale, 1, INT32_MAX);
  };
  EXPECT_EQ(hp(1, 0), 10);
  EXPECT_EQ(hp(0, 0), 10);
  // Rounded to the nearest point, both waves of the level alike, and never below one.
  EXPECT_EQ(hp(2, 0), 26);
  EXPECT_EQ(hp(2, 1), 26);
  EXPECT_EQ(hp(3, 0), 1);
  EXPECT_EQ(hp(4, 0), INT32_MAX);
  // The kinds' templates are shared and left as they are.
  EXPECT_EQ(h.world().level(2)->monsterWapperList[0].monster->Hp.get(), 10);
}

TEST(GameWorld, AWavesWeightAndALevelsKillMoneyScaleComeWithEachMonster) {
  Content c = test::GameHarness::smallContent({{1, 3, 0.2f}});
  c.levels[0].hpScale = 2;
  c.levels[0].moneyScale = 2.6f;
  c.levels[0].waves[0].hpScale = 1.5f;
  test::GameHarness h(c);
  h.startFight(1, 1);
  for (int i = 0; i < 600 && test::liveMonsters().empty(); ++i) h.frames(1);
  ASSERT_FALSE(test::liveMonsters().empty());
  const Monster& m = *test::liveMonsters().front();
  EXPECT_EQ(m.Hp.get(), 33);   // 10 x 2 x 1.5, then x 1.1 at difficulty 1
  EXPECT_EQ(m.killMoney, 26);  // 10 x 2.6
}

TEST(GameWorld, CornerControlsStayInTheirCornersWhenTheScreenChanges) {
  Screen::setSize(1280, 720);
  test::GameHarness h;
  auto rectOf = [](GameObject& o) { return RectTransform::of(o)->screenRect(); };
  GameObject& stick = h.world().joystick->gameObject();
  GameObject& bar = *h.world().canvas->find("skillBar");
  const auto stick0 = rectOf(stick), bar0 = rectOf(bar);
  // A wider screen of the same height: the canvas scale stays 1, the corners move apart.
  Screen::setSize(1800, 720);
  Canvas::of(stick)->refresh();
  const auto stick1 = rectOf(stick), bar1 = rectOf(bar);
  Screen::setSize(1280, 720);
  EXPECT_NEAR(stick1.min.x, stick0.min.x, 0.5f);
  EXPECT_NEAR(stick1.min.y, stick0.min.y, 0.5f);
  EXPECT_NEAR(bar1.max.x, bar0.max.x + 520, 0.5f);
  EXPECT_NEAR(bar1.min.y, bar0.min.y, 0.5f);
}

}  // namespace
}  // namespace qb::game

namespace qb::game {
namespace {
using namespace qb::engine;

// The smallest monster kind, halfway along the first level's path, stands at least 40 pixels
// tall on a 1280 x 720 screen, and the boat and the base both stay in view on every level.
TEST(GameWorld, AMonsterHalfwayAlongThePathIsBigEnoughToRead) {
  Screen::setSize(1280, 720);
  test::GameHarness h;
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  auto screenBox = [&](const GameObject& o) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
      if (auto* mr = g.getComponent<MeshRenderer>()) {
        const glm::mat4 m = g.transform().localToWorldMatrix();
        const bool tall = mr->shape() == MeshShape::Capsule || mr->shape() == MeshShape::Cylinder;
        for (int i = 0; i < 8; ++i) {
          const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, ((i & 2) ? 0.5f : -0.5f) * (tall ? 2 : 1),
                                 (i & 4) ? 0.5f : -0.5f);
          const glm::vec3 s = cam->worldToScreenPoint(glm::vec3(m * glm::vec4(corner, 1)));
          lo = glm::min(lo, glm::vec2(s));
          hi = glm::max(hi, glm::vec2(s));
        }
      }
      for (auto& c : g.children()) walk(*c);
    };
    walk(o);
    return std::pair(lo, hi);
  };
  // The fight's lens is on while a fight is on screen.
  GameData::Instance().gameStatus = GameStatus::Fight;
  h.frames(1);
  ASSERT_LT(cam->fieldOfView, 40.0f);
  for (int id = 1; id <= 12; ++id) {
    SCOPED_TRACE(id);
    Level& lv = h.level(id);
    h.world().placeRigAt(lv);
    auto& pts = lv.path->list;
    ASSERT_GE(pts.size(), 2u);
    const glm::vec3 boat = cam->worldToScreenPoint(lv.boat->transform().position());
    const glm::vec3 base = cam->worldToScreenPoint(pts.back()->transform().position());
    EXPECT_GT(boat.y, 0);
    EXPECT_LT(boat.y, 720);
    EXPECT_GT(base.y, 0);
    EXPECT_LT(base.y, 720);
    if (id != 1) continue;
    // Halfway by length, on the ground.
    float total = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      total += glm::distance(pts[i]->transform().position(), pts[i + 1]->transform().position());
    float left = total / 2;
    glm::vec3 mid = pts[0]->transform().position();
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      glm::vec3 a = pts[i]->transform().position(), b = pts[i + 1]->transform().position();
      float d = glm::distance(a, b);
      if (left <= d) {
        mid = a + (b - a) * (left / d);
        break;
      }
      left -= d;
    }
    GameObject* tpl = lv.monsterWapperList.front().monster
                          ? &lv.monsterWapperList.front().monster->gameObject()
                          : nullptr;
    ASSERT_TRUE(tpl);
    GameObject& m = h.engine().instantiate(*tpl, mid - glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    auto [lo, hi] = screenBox(m);
    EXPECT_GE(hi.y - lo.y, 40.0f) << "monster " << tpl->name();
  }
}

}  // namespace
}  // namespace qb::game
