#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Euler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/Monster.h"
#include "game/battle/ProjectileMoveScript.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using namespace qb::engine;
using test::GameHarness;

// A shot of the current weapon at pos, flying along the given yaw/pitch.
ProjectileMoveScript& shoot(GameHarness& h, glm::vec3 pos, glm::vec3 euler, float accuracy = 100) {
  GameObject& tpl = *h.wq().curZwq->bullet;
  // Accuracy is written to the shared template before copying, so the new shot carries it from the
  // start. It is put back to 100 afterwards, or later shots from the same template would scatter
  // too.
  tpl.getComponent<ProjectileMoveScript>()->accuracy = accuracy;
  GameObject& o = h.engine().instantiate(tpl, pos, euler::toQuat(euler));
  o.transform().setLocalScale(glm::vec3(0.2f));
  tpl.getComponent<ProjectileMoveScript>()->accuracy = 100;
  return *o.getComponent<ProjectileMoveScript>();
}

TEST(ProjectileMoveScript, ScatterStaysWithinItsBoundsAndIsNoneAtFullAccuracy) {
  GameHarness h(GameHarness::smallContent());
  // The three values fit (100 - accuracy) / 500: 50 gives 50 / 500 = 0.1 and 90 gives 10 / 500 =
  // 0.02.
  EXPECT_FLOAT_EQ(ProjectileMoveScript::scatterOf(0), 0.2f);
  EXPECT_FLOAT_EQ(ProjectileMoveScript::scatterOf(50), 0.1f);
  EXPECT_NEAR(ProjectileMoveScript::scatterOf(90), 0.02f, 1e-6);
  std::vector<Ref<ProjectileMoveScript>> shots;
  for (int i = 0; i < 200; ++i) shots.emplace_back(&shoot(h, {0, 60, 0}, {-80, 0, 0}, 0));
  // The offsets are read after one frame. By then accuracy no longer holds the 0 it was given but
  // the scatter bound 0.2, so it must not be read as a percentage from here on.
  h.frames(1);
  bool neg = false, pos = false;
  for (auto& s : shots) {
    EXPECT_EQ(s->offset.x, 0);
    EXPECT_LE(std::abs(s->offset.y), 0.2f);
    EXPECT_LE(std::abs(s->offset.z), 0.2f);
    EXPECT_FLOAT_EQ(s->accuracy, 0.2f);
    // Over 200 shots both signs must turn up, which a constant or one-sided offset would fail.
    neg |= s->offset.y < -0.05f;
    pos |= s->offset.y > 0.05f;
  }
  EXPECT_TRUE(neg && pos);
  ProjectileMoveScript& straight = shoot(h, {0, 30, 0}, {0, 90, 0});
  glm::vec3 start = straight.transform().position();
  h.frames(1);
  EXPECT_EQ(straight.offset, glm::vec3(0));
  h.run(0.5);
  glm::vec3 d = straight.transform().position() - start;
  EXPECT_NEAR(d.y, 0, 1e-4);
  EXPECT_NEAR(d.z, 0, 1e-4);
  // Half a second at 60 units per second is about 30 units, so 20 leaves a margin.
  EXPECT_GT(d.x, 20);  // 60 units per second along +X
}

// Near the eye nothing of a shot reaches back past its muzzle: its streak grows from nothing as
// it leaves (at full length from the first frame it ran from the gun to the screen's corner as
// a thick white band) and its trail of sparks starts some metres out.
TEST(ProjectileMoveScript, NothingOfAShotReachesBackPastItsMuzzle) {
  GameHarness h(GameHarness::smallContent());
  ProjectileMoveScript& shot = shoot(h, {0, 30, 0}, {0, 90, 0});
  const glm::vec3 start = shot.transform().position();
  std::vector<GameObject*> streaks, trails;
  for (auto& c : shot.gameObject().children()) {
    if (c->name() == "streak") streaks.push_back(c.get());
    if (c->name() == "trail") trails.push_back(c.get());
  }
  ASSERT_FALSE(streaks.empty());
  ASSERT_FALSE(trails.empty());
  bool grown = false;
  for (int f = 0; f < 30; ++f) {
    h.frames(1);
    const glm::vec3 dir = shot.transform().forward();
    const float flown = glm::dot(shot.transform().position() - start, dir);
    for (GameObject* s : streaks) {
      const glm::vec3 back = s->transform().transformPoint({0, 0, -0.5f});
      EXPECT_GE(glm::dot(back - start, dir), -1e-3f) << "frame " << f;
      grown |= s->transform().localScale().z > 0.99f * 3.5f;
    }
    // (within a physics step of the clearance either may show)
    for (GameObject* t : trails) {
      if (flown < ProjectileMoveScript::kTrailClearance - 2) {
        EXPECT_FALSE(t->activeSelf()) << flown;
      } else if (flown > ProjectileMoveScript::kTrailClearance + 2) {
        EXPECT_TRUE(t->activeSelf()) << flown;
      }
    }
  }
  EXPECT_TRUE(grown);  // far enough out the streak has its whole length
}

TEST(ProjectileMoveScript, AnAirWallStopsItWithoutAHitEffect) {
  GameHarness h(GameHarness::smallContent());
  GameObject& wall = createObject("testWall");
  wall.setTag("AirWall");
  wall.transform().setPosition({0, 30, 10});
  wall.addComponent<BoxCollider>().size = {20, 20, 0.2f};
  // The wall is 10 units ahead, reached in about a sixth of a second, well inside the half second
  // run.
  Ref<ProjectileMoveScript> shot(&shoot(h, {0, 30, 0}, {0, 0, 0}));
  h.run(0.5);
  EXPECT_FALSE(shot);
  EXPECT_EQ(test::countObjects(h.engine(), "shot_shot_0_hit"), 0);
  // The ground is no invisible wall: it shows the hit.
  Ref<ProjectileMoveScript> down(&shoot(h, {0, 10, -20}, {90, 0, 0}));
  for (int i = 0; i < 60 && down; ++i) h.frames(1);
  EXPECT_FALSE(down);
  EXPECT_EQ(test::countObjects(h.engine(), "shot_shot_0_hit"), 1);
}

TEST(ProjectileMoveScript, ProjectilesFlyThroughEachOther) {
  GameHarness h(GameHarness::smallContent());
  // The two start 20 units apart on one line and meet near x = 0. After half a second each has
  // flown about 30 units and is past the other's starting point.
  ProjectileMoveScript& a = shoot(h, {-10, 30, 0}, {0, 90, 0});
  ProjectileMoveScript& b = shoot(h, {10, 30, 0}, {0, -90, 0});
  h.run(0.5);
  EXPECT_FALSE(a.collided);
  EXPECT_FALSE(b.collided);
  EXPECT_GT(a.transform().position().x, 10);
  EXPECT_LT(b.transform().position().x, -10);
}

TEST(ProjectileMoveScript, AHitHurtsTheMonsterOnceAndLeavesItsTrailToFade) {
  GameHarness h(GameHarness::smallContent());
  GameData::Instance().gameStatus = GameStatus::Pause;  // the monster stands still
  FightController& f = h.fight();
  f.curLevel = &h.level(1);
  f.curMonsterWapper = f.curLevel->monsterWapperList[0];
  f.SpawnMonster();
  Monster& m = *f.monsterInstanceList.back();
  m.Hp.set(100);
  h.frames(1);
  glm::vec3 mp = m.transform().position() + glm::vec3(0, 1, 0);
  ProjectileMoveScript& s = shoot(h, mp + glm::vec3(0, 0, -15), {0, 0, 0});
  Ref<ProjectileMoveScript> shot(&s);
  // Looked up before the impact, because the hit detaches the trail and it can no longer be found
  // under the shot.
  Ref<GameObject> trail(s.gameObject().find("trail"));
  ASSERT_TRUE(trail);
  int frames = 0;
  while (shot && !shot->collided && frames++ < 120) h.frames(1);
  EXPECT_EQ(m.Hp.get(), 90);
  EXPECT_EQ(trail->parent(), nullptr);
  EXPECT_FALSE(trail->getComponent<ParticleSystem>()->isPlaying());
  h.frames(2);
  EXPECT_FALSE(shot);
  EXPECT_TRUE(trail);  // it outlives the shot by its particles' life
  h.run(2);
  EXPECT_FALSE(trail);
  // Checked again after the shot and its trail are gone: the single hit took 100 to 90 and nothing
  // was dealt twice.
  EXPECT_EQ(m.Hp.get(), 90);
}

// A scene nobody views (the headless runs) gets the same hit without the flash, the trail or the
// sparks; a viewed one gets all three.
TEST(ProjectileMoveScript, AnUnviewedSceneHitsTheSameWithoutEffects) {
  for (bool viewed : {true, false}) {
    SCOPED_TRACE(viewed);
    GameHarness h(GameHarness::smallContent());
    h.engine().setSceneViewed(viewed);
    GameData::Instance().gameStatus = GameStatus::Pause;  // the monster stands still
    FightController& f = h.fight();
    f.curLevel = &h.level(1);
    f.curMonsterWapper = f.curLevel->monsterWapperList[0];
    f.SpawnMonster();
    Monster& m = *f.monsterInstanceList.back();
    m.Hp.set(100);
    h.frames(1);
    const size_t before = h.engine().objectCount();
    ProjectileMoveScript& s = shoot(h, m.transform().position() + glm::vec3(0, 1, -15), {0, 0, 0});
    Ref<ProjectileMoveScript> shot(&s);
    Ref<GameObject> trail(s.gameObject().find("trail"));
    const size_t shotObjects = h.engine().objectCount() - before;
    h.frames(1);
    // Only a viewer gets the muzzle flash beside the shot.
    EXPECT_EQ(h.engine().objectCount() - before > shotObjects, viewed);
    for (int i = 0; i < 120 && shot && !shot->collided; ++i) h.frames(1);
    EXPECT_EQ(m.Hp.get(), 90);
    EXPECT_EQ(test::countObjects(h.engine(), "shot_shot_0_hit"), viewed ? 1 : 0);
    h.frames(2);
    EXPECT_FALSE(shot);
    EXPECT_EQ(static_cast<bool>(trail), viewed);  // a trail never lit goes with its shot
  }
}

}  // namespace
}  // namespace qb::game
