#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/battle/JoyController.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/services/BattleSounds.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using test::GameHarness;

GameData& gd() { return GameData::Instance(); }
int shots() { return test::achievement(2); }

// Game times (since now) of each fired shot, and the reload ring's fill at each frame.
struct Trace {
  std::vector<double> shotTimes;
  std::vector<std::pair<double, float>> ring;  // time, fill while the ring shows
  double ringHiddenAt = -1;
};

Trace trace(GameHarness& h, double seconds) {
  Trace t;
  double t0 = h.engine().time().time;
  int last = shots();
  bool ringWasOn = false;
  JoyController& joy = *h.world().joy;
  while (h.engine().time().time - t0 < seconds) {
    h.frames(1);
    double now = h.engine().time().time - t0;
    for (int s = last; s < shots(); ++s) t.shotTimes.push_back(now);
    last = shots();
    bool on = joy.huanDanImage->gameObject().activeSelf();
    if (on) t.ring.push_back({now, joy.huanDanImage->fillAmount});
    if (ringWasOn && !on && t.ringHiddenAt < 0) t.ringHiddenAt = now;
    ringWasOn = on;
  }
  return t;
}

TEST(WqController, TheFirstFightStartsWithAReloadThenEmptiesTheMagazine) {
  GameHarness h(GameHarness::smallContent());
  gd().gameStatus = GameStatus::Fight;
  WqController& wq = h.wq();
  EXPECT_EQ(wq.zd_剩余子弹, 0);
  wq.StartFire();
  Trace t = trace(h, 8);
  // Raised after 0.9 s, reload 2 s, then 3 shots 0.5 s apart, then another 2 s reload.
  std::vector<double> want = {2.9, 3.4, 3.9, 6.4, 6.9, 7.4};
  ASSERT_EQ(t.shotTimes.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(t.shotTimes[i], want[i], 0.05) << i;
  // The magazine ran dry again at 7.9 s.
  EXPECT_EQ(wq.fireStatus, WqController::FireStatus::换弹中);
  // The ring fills in eighths every 0.25 s and hides one step after firing resumes.
  ASSERT_FALSE(t.ring.empty());
  EXPECT_NEAR(t.ring.front().first, 0.9, 0.05);
  EXPECT_FLOAT_EQ(t.ring.front().second, 0.0f);
  float last = -1;
  for (auto& [time, fill] : t.ring) {
    if (time > 3.2) break;
    EXPECT_GE(fill, last);
    last = fill;
  }
  EXPECT_FLOAT_EQ(last, 1.0f);
  EXPECT_NEAR(t.ringHiddenAt, 0.9 + 2.25, 0.05);
}

TEST(WqController, ATwoMuzzleShotMakesTwoProjectilesForOneBulletAndOneSound) {
  Content c = GameHarness::smallContent();
  c.weapons[0].twoMuzzles = true;
  GameHarness h(c);
  gd().gameStatus = GameStatus::Fight;
  WqController& wq = h.wq();
  ASSERT_TRUE(wq.curZwq->kou2);
  wq.zd_剩余子弹 = 3;
  BattleSounds::resetCounts();
  int before = test::countObjects(h.engine(), "shot_");
  wq.fireBullet();
  EXPECT_EQ(test::countObjects(h.engine(), "shot_") - before, 2);
  EXPECT_EQ(shots(), 2);
  EXPECT_EQ(BattleSounds::sounds, 1);
  // Through the routine: one shot, one bullet.
  wq.StartFire();
  h.run(1.0);
  EXPECT_EQ(wq.zd_剩余子弹, 2);
  EXPECT_EQ(shots(), 4);
}

TEST(WqController, APauseStopsFiringUntilTheFightGoesOn) {
  GameHarness h(GameHarness::smallContent());
  gd().gameStatus = GameStatus::Fight;
  h.wq().zd_剩余子弹 = 100;
  h.wq().StartFire();
  h.run(1.0);
  int fired = shots();
  ASSERT_GT(fired, 0);
  gd().gameStatus = GameStatus::Pause;
  h.run(5);
  EXPECT_EQ(shots(), fired);
  gd().gameStatus = GameStatus::Fight;
  h.run(1.5);
  EXPECT_GT(shots(), fired);
}

TEST(WqController, ANewStartCancelsTheFiringOfTheLastFight) {
  GameHarness h(GameHarness::smallContent());
  gd().gameStatus = GameStatus::Fight;
  h.wq().zd_剩余子弹 = 1000;
  h.wq().StartFire();
  h.run(2);
  h.wq().StartFire();
  int before = shots();
  h.run(10.95);  // 0.9 s raise, then one shot every 0.5 s
  EXPECT_EQ(shots() - before, 21);
}

TEST(WqController, TheGatlingBarrelSpinsUpWhileFiringAndDownWhileReloading) {
  Content c = GameHarness::smallContent();
  c.weapons[0].gatling = true;
  GameHarness h(c);
  WqController& wq = h.wq();
  ASSERT_TRUE(wq.curZwq->加特林枪管);
  wq.fireStatus = WqController::FireStatus::开火中;
  h.frames(200);
  EXPECT_NEAR(wq.angle_加特林枪管, 4.0f, 0.05f);
  h.frames(300);
  EXPECT_GE(wq.angle_加特林枪管, 8.0f);
  EXPECT_LT(wq.angle_加特林枪管, 8.03f);
  wq.fireStatus = WqController::FireStatus::换弹中;
  h.frames(100);
  EXPECT_NEAR(wq.angle_加特林枪管, 4.0f, 0.05f);
  h.frames(150);
  EXPECT_EQ(wq.angle_加特林枪管, 0.0f);
}

TEST(WqController, TheCameraSwaysOnlyInTheMainCity) {
  GameHarness h(GameHarness::smallContent());
  WqController& wq = h.wq();
  gd().gameStatus = GameStatus::Fight;
  h.frames(1);
  EXPECT_EQ(wq.pivotEuler(), glm::vec3(90, 90, 0));
  gd().gameStatus = GameStatus::MianCity;
  wq.rToRight = true;
  wq.genNextR();  // from yaw 90 toward 91.5, in 10 s
  EXPECT_FALSE(wq.rToRight);
  EXPECT_NEAR(wq.stepR.y, 0.15f, 1e-5);
  h.run(5);
  EXPECT_NEAR(wq.pivotEuler().y, 90.75f, 0.05f);
  h.run(6);  // past 91.5: the next leg turns back toward 88.5
  EXPECT_TRUE(wq.rToRight);
  EXPECT_LT(wq.stepR.y, 0);
  // Small enough that a tower stays under the finger: within 1.5 degrees of yaw and 1 of pitch
  // (at 960 x 540 about 15 px), over many legs.
  for (int i = 0; i < 60; ++i) {
    h.run(1.0);
    EXPECT_LE(std::abs(wq.pivotEuler().y - 90), 1.6f);
    EXPECT_LE(std::abs(wq.pivotEuler().x - 90), 1.0f);
  }
}

// Reduced motion holds the city camera at rest, yet the sway's course and its draws run on as
// without it (the same seed gives the same course), so the fights after play the same; turned
// off again, the camera sways from where the course is.
TEST(WqController, ReducedMotionHoldsTheCityCameraStillAndKeepsTheCourse) {
  std::vector<glm::vec3> course[2];
  for (int reduced = 0; reduced < 2; ++reduced) {
    GameHarness h(GameHarness::smallContent());
    WqController& wq = h.wq();
    gd().setMotion({true, reduced == 1});
    gd().gameStatus = GameStatus::MianCity;
    const engine::Transform& pivot = wq.cameraR->transform();
    const glm::quat rest = engine::euler::toQuat(wq.cameraR0);
    for (int i = 0; i < 25; ++i) {
      h.run(1.0);
      course[reduced].push_back(wq.pivotEuler());
      if (reduced) {
        EXPECT_EQ(pivot.localRotation(), rest) << i;
      }
    }
    EXPECT_NE(wq.pivotEuler(), wq.cameraR0);
    gd().setMotion({});
    h.run(0.5);
    EXPECT_NE(pivot.localRotation(), rest);
  }
  EXPECT_EQ(course[0], course[1]);
}

TEST(WqController, RaisingAndLoweringTheWeaponNeverOverlap) {
  GameHarness h(GameHarness::smallContent());
  WqController& wq = h.wq();
  engine::Transform& holder = wq.zWqTransform->transform();
  // The fight ends while the weapon is still coming up: it goes down and stays down.
  gd().gameStatus = GameStatus::Fight;
  wq.StartFire();
  h.run(0.2);
  gd().gameStatus = GameStatus::GameOver_pre胜利;
  wq.endFire();
  h.run(2);
  EXPECT_EQ(holder.localPosition(), wq.zwqPos0);
  EXPECT_NE(wq.fireStatus, WqController::FireStatus::开火中);
  EXPECT_FALSE(h.world().joy->zhunxing->activeSelf());
  // A new fight soon after the end: from there the weapon only goes up.
  gd().gameStatus = GameStatus::Fight;
  wq.StartFire();
  h.run(2);
  ASSERT_EQ(holder.localPosition(), wq.zwqPos1);
  wq.endFire();
  h.run(0.1);
  wq.StartFire();
  float low = holder.localPosition().y;
  for (int i = 0; i < 72; ++i) {
    h.frames(1);
    EXPECT_GE(holder.localPosition().y, low - 1e-6f) << i;
    low = holder.localPosition().y;
  }
  EXPECT_EQ(holder.localPosition(), wq.zwqPos1);
}

}  // namespace
}  // namespace qb::game
