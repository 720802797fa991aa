#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/Monster.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using test::GameHarness;

GameData& gd() { return GameData::Instance(); }

// Game times (since the fight's start) at which the live list grew, until `seconds`.
std::vector<double> spawnTimes(GameHarness& h, double seconds, bool* endedAt = nullptr,
                               double* endTime = nullptr) {
  std::vector<double> t;
  double t0 = h.engine().time().time;
  size_t last = h.fight().monsterInstanceList.size();
  while (h.engine().time().time - t0 < seconds) {
    h.frames(1);
    FightController& f = h.fight();
    size_t n = f.monsterInstanceList.size();
    if (n > last) t.push_back(h.engine().time().time - t0);
    last = n;
    if (endedAt && !*endedAt && f.is结束出怪) {
      *endedAt = true;
      *endTime = h.engine().time().time - t0;
    }
  }
  return t;
}

TEST(FightController, WavesFollowTheirIntervalsAndTheTenSecondPause) {
  // Slow monsters, so none reaches the base while we watch.
  Content c = GameHarness::smallContent({{1, 2, 1.0f}, {1, 1, 2.0f}, {1, 2, 0.5f}});
  c.monsters[0].speed = 0.01f;
  GameHarness h(c);
  h.fight().StartFight(h.level(1), 1);
  EXPECT_EQ(gd().gameStatus, GameStatus::Fight);
  EXPECT_EQ(gd().JidiHp.get(), 10);
  bool ended = false;
  double endTime = 0;
  std::vector<double> t = spawnTimes(h, 40, &ended, &endTime);
  // Boat 2 s; wave 0 at 2, 3; closes at 4; wave 1 at 14; closes at 16; wave 2 at 26, 26.5;
  // spawning ends one interval after the last monster, at 27.
  std::vector<double> want = {2, 3, 14, 26, 26.5};
  ASSERT_EQ(t.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(t[i], want[i], 0.05) << i;
  ASSERT_TRUE(ended);
  EXPECT_NEAR(endTime, 27.0, 0.05);
  EXPECT_EQ(h.fight().CurWave.get(), 2);
  EXPECT_FALSE(h.fight().isSpawning);
}

TEST(FightController, VictoryAndDefeatFoundInOnePassEndInDefeat) {
  GameHarness h(GameHarness::smallContent());
  FightController& f = h.fight();
  f.curLevel = &h.level(1);
  f.is结束出怪 = true;
  gd().gameStatus = GameStatus::Fight;
  gd().JidiHp.set(0);
  h.run(0.6);
  EXPECT_EQ(test::outcome(gd().gameStatus), GameStatus::GameOver_pre失败);
  EXPECT_EQ(test::achievement(1), 0);  // a defeat is no pass
}

TEST(FightController, ANormalLevelIsWonOnceAllWavesAreOutAndNoMonsterLives) {
  Content c = GameHarness::smallContent({{1, 2, 0.5f}});
  c.monsters[0].speed = 40;  // straight to the base
  GameHarness h(c);
  h.fight().StartFight(h.level(1), 1);
  h.run(8);
  // Both reached the base: 2 of its 10 hit points are gone and the fight is won.
  EXPECT_EQ(gd().JidiHp.get(), 8);
  EXPECT_EQ(test::outcome(gd().gameStatus), GameStatus::GameOver_pre胜利);
  EXPECT_EQ(test::achievement(1), 1);
}

TEST(FightController, HitPointsScaleByDifficultyAndEndlessStrength) {
  Content c = GameHarness::smallContent({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  c.monsters[0].hp = 100;
  GameHarness h(c);
  FightController& f = h.fight();
  struct Case {
    int level, flag, wave;
    int hp;
    float speed;
  } cases[] = {{1, 1, 0, 110, 2}, {1, 3, 0, 130, 2},     {1, 5, 0, 150, 2},
               {0, 1, 3, 100, 2}, {0, 1, 4, 104, 2.05f}, {0, 1, 8, 110, 2.1f}};
  // Single precision: 1.05f × 100 is just below 105 and truncates to 104.
  for (const Case& k : cases) {
    f.curLevel = &h.level(k.level);
    f.curFlag = k.flag;
    f.curMonsterWapper = f.curLevel->monsterWapperList[0];
    f.CurWave.set(k.wave);
    f.wuJinBaseRate = 0;
    f.calaMonsterQiangRate();
    if (k.level != 0) f.monsterQiangRate = 0;
    f.SpawnMonster();
    Monster* m = f.monsterInstanceList.back().get();
    EXPECT_EQ(m->Hp.get(), k.hp) << k.level << " " << k.flag << " " << k.wave;
    EXPECT_NEAR(m->moveSpeed, k.speed, 1e-4) << k.level << " " << k.wave;
  }
}

TEST(FightController, ANewFightCancelsTheSpawningOfTheLastOne) {
  Content c = GameHarness::smallContent({{1, 100, 1.0f}});
  c.monsters[0].speed = 0.01f;
  GameHarness h(c);
  h.fight().StartFight(h.level(1), 1);
  h.run(5.5);  // spawning since 2 s
  h.fight().StartFight(h.level(1), 1);
  EXPECT_TRUE(h.fight().monsterInstanceList.empty());
  std::vector<double> t = spawnTimes(h, 6);
  // One schedule only: at 2, 3, 4, 5 s after the restart, never two per second.
  ASSERT_EQ(t.size(), 4u);
  EXPECT_NEAR(t[0], 2.0, 0.05);
  EXPECT_NEAR(t[3], 5.0, 0.05);
}

TEST(FightController, SpawningPollsThePauseEverySecond) {
  Content c = GameHarness::smallContent({{1, 100, 1.0f}});
  c.monsters[0].speed = 0.01f;
  GameHarness h(c);
  h.fight().StartFight(h.level(1), 1);
  h.run(2.5);  // one spawned at 2 s, the next wait ends at 3 s
  ASSERT_EQ(h.fight().liveCount(), 1u);
  gd().gameStatus = GameStatus::Pause;
  h.run(5);
  EXPECT_EQ(h.fight().liveCount(), 1u);
  gd().gameStatus = GameStatus::Fight;
  std::vector<double> t = spawnTimes(h, 1.6);
  // The pending one-second poll ends within a second, then spawning goes on.
  ASSERT_FALSE(t.empty());
  EXPECT_LE(t[0], 1.0 + 0.05);
}

TEST(FightController, AnEndlessRunIsLostAtTheMonsterCap) {
  Content c = GameHarness::smallContent({{1, 1000, 0.02f}});
  c.monsters[0].speed = 0.01f;
  link::PlayerSetup p;
  p.cityLevel = 1;
  GameHarness h(c, p);
  h.fight().StartWuJin(0);
  EXPECT_EQ(h.fight().wuJinCap(), 83);
  EXPECT_EQ(h.fight().CurWave.get() + 1, 1);  // the HUD shows wave 1
  h.run(4);
  EXPECT_EQ(test::outcome(gd().gameStatus), GameStatus::GameOver_pre失败) << h.fight().liveCount();
  EXPECT_GE(h.fight().liveCount(), 83u);
  EXPECT_FALSE(h.fight().isSpawning);
}

TEST(FightController, ALevelThatCannotBeFoughtChangesNothing) {
  enum Fault { kNoWaves, kNoBoat };
  for (Fault fault : {kNoWaves, kNoBoat}) {
    Content c = GameHarness::smallContent({{1, 100, 1.0f}});
    c.monsters[0].speed = 0.01f;
    GameHarness h(c);
    FightController& f = h.fight();
    // A fight is under way on level 1 when the broken level 0 is asked for.
    ASSERT_TRUE(f.StartFight(h.level(1), 1));
    h.run(3.5);
    ASSERT_EQ(f.liveCount(), 2u);
    Level& broken = h.level(kEndlessLevelId);
    if (fault == kNoWaves) broken.monsterWapperList.clear();
    if (fault == kNoBoat) engine::destroyImmediate(*broken.boat);
    engine::LogCapture log;
    EXPECT_FALSE(f.StartFight(broken, 2)) << fault;
    EXPECT_TRUE(log.containsError("level 0 has no boat or no waves")) << fault;
    EXPECT_EQ(gd().gameStatus, GameStatus::Fight) << fault;
    EXPECT_EQ(f.curLevel.get(), &h.level(1)) << fault;
    EXPECT_EQ(f.curFlag, 1) << fault;
    EXPECT_EQ(f.liveCount(), 2u) << fault;
    // From the city, the status stays where it was and nothing spawns.
    gd().gameStatus = GameStatus::MianCity;
    EXPECT_FALSE(f.StartFight(broken, 1)) << fault;
    EXPECT_EQ(gd().gameStatus, GameStatus::MianCity) << fault;
  }
}

TEST(FightController, ABoatArrivingAfterTheControllerIsGoneStartsNothing) {
  GameHarness h(GameHarness::smallContent({{1, 5, 0.2f}}));
  Level& lv = h.level(1);
  ASSERT_TRUE(h.fight().StartFight(lv, 1));
  h.run(1);  // the boat is halfway in
  engine::destroyImmediate(h.fight().gameObject());
  h.run(3);
  EXPECT_FALSE(h.world().fight);
  EXPECT_EQ(lv.boat->transform().localPosition(), glm::vec3(0));  // the boat came in
  EXPECT_EQ(test::countObjects(h.engine(), "monster_"), 0);
}

}  // namespace
}  // namespace qb::game
