/*
 * Tests what the main controller does in the city: the reward for time away, the building pieces
 * and towers on show, and the first tick that pays the reward. The reward is a static calculation
 * on a save and a time, so its table needs no world. The other tests change the live save and then
 * render or let the engine run.
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "engine/core/Engine.h"
#include "game/progression/GiftUI.h"
#include "game/screens/MainController.h"

namespace qb::game {
namespace {
using namespace qb::engine;

// Builds a save with exactly one weapon. The emplace empties the new game's list first, so the
// weapon levels add up to the number given.
SaveInfo awayFor(int weaponLevels, int cityLevel, int savedAt) {
  SaveInfo s = SaveInfo::newGame();
  s.wqTa.wqList.emplace();
  WqInfo w;
  w.Level.set(weaponLevels);
  s.wqTa.wqList->push_back(w);
  s.mainTa.Level.set(cityLevel);
  s.save_lastTime = savedAt;
  return s;
}

TEST(MainController, OfflineReward) {
  struct Case {
    const char* name;
    int weaponLevels, cityLevel, elapsed;
    OfflineReward reward;
  };
  const int now = 100000000;
  // Power is the weapon levels plus twice the city level: 100 + 2 × 10 = 120. Coins are seconds ×
  // power / 50, so an hour gives 3600 × 120 / 50 = 8640; diamonds are seconds × power / 12000,
  // here 36, and need power 100. At power 99 the division alone would still give 29.
  const Case cases[] = {
      {"an hour at power 20", 20, 0, 3600, {1440, 0}},
      {"an hour at power 120", 100, 10, 3600, {8640, 36}},
      {"120 s is too short", 50, 0, 120, {0, 0}},
      {"121 s counts", 50, 0, 121, {121, 0}},
      {"power 99 pays no diamonds", 99, 0, 3600, {7128, 0}},
      {"power 100 does", 100, 0, 3600, {7200, 30}},
      {"three days count as 80000 s", 1, 0, 3 * 86400, {1600, 0}},
      {"a clock set back", 20, 0, -5000, {0, 0}},
      {"a product beyond 32 bits is clamped", 2000000, 0, 80000, {2147483647, 13333333}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveInfo s = awayFor(c.weaponLevels, c.cityLevel, now - c.elapsed);
    EXPECT_EQ(MainController::calaOfflineReward(s, now), c.reward);
  }
  // A game never saved was not away: nothing, however late it is.
  SaveInfo fresh = awayFor(1, 0, 0);
  EXPECT_EQ(MainController::calaOfflineReward(fresh, now), OfflineReward{});
}

class MainControllerTest : public citytest::City {
 protected:
  MainController& mc() {
    return *h.engine().find("MainController")->getComponent<MainController>();
  }
};

TEST_F(MainControllerTest, PiecesFollowTheCityLevelAndTowersTheirRecords) {
  struct Case {
    int level;
    bool roofs, ceilings, flags, spire;
  };
  const Case cases[] = {{0, false, false, false, false}, {2, false, true, false, false},
                        {3, true, true, false, false},   {4, true, true, true, false},
                        {5, true, true, true, true},     {9, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    save().mainTa.Level.set(c.level);
    mc().render();
    EXPECT_EQ(mc().mainCity_屋顶[1]->activeSelf(), c.roofs);
    EXPECT_EQ(mc().mainCity_天花板[3]->activeSelf(), c.ceilings);
    EXPECT_EQ(mc().mainCity_旗帜[0]->activeSelf(), c.flags);
    EXPECT_EQ(mc().mainCity_塔->activeSelf(), c.spire);
  }
  // The level before was 9, so the spire still standing shows that a negative level changes
  // nothing.
  save().mainTa.Level.set(-1);  // leaves the pieces as they are
  mc().render();
  EXPECT_TRUE(mc().mainCity_塔->activeSelf());
  save().adTa.unLock = 1;
  save().plantTa.unLock = 2;
  // No render call here: the towers must follow their records while the game runs. Only an unLock
  // of 1 shows a tower; 2 does not.
  h.run(1.1);
  EXPECT_TRUE(mc().ta_攻击->activeSelf());
  EXPECT_FALSE(mc().ta_种植->activeSelf());
}

TEST_F(MainControllerTest, TheCityIsAsTheRecordHasItFromTheFirstFrame) {
  // The harness ran one frame: a new game shows neither spire nor the locked towers.
  EXPECT_FALSE(mc().mainCity_塔->activeSelf());
  EXPECT_FALSE(mc().ta_攻击->activeSelf());
  EXPECT_TRUE(mc().ta_商店->activeSelf());
}

TEST_F(MainControllerTest, TheFirstTickPaysTheOfflineRewardOnceAndSaves) {
  save().wqTa.wqList->front().Level.set(20);
  save().save_lastTime = GameData::getNowSecond() - 3600;
  // Makes the next tick count as the first again, after the save has been given its hour away.
  mc().firstExec = false;
  const int before = save().Money.get();
  h.run(1.1);
  // 3600 × 20 / 50 = 1440. A second or two more on the clock still rounds down to the same sum.
  EXPECT_EQ(save().Money.get() - before, 1440);
  ASSERT_TRUE(GameData::Instance().giftUi);
  EXPECT_TRUE(GameData::Instance().giftUi->openOpenUI->isShow);
  h.run(2.0);
  // Later ticks must not pay the same absence again.
  EXPECT_EQ(save().Money.get() - before, 1440);
}

}  // namespace
}  // namespace qb::game
