/*
 * Tests the debug panel's shortcuts: resetting the game, adding money, unlocking levels, ending a
 * fight, switching advertisements, and the frame rate line. Tests that care about saving bind
 * GameData to a preferences store in a temporary directory and decode what was written there,
 * instead of trusting the game in memory. Those tests unbind the store before they destroy it.
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/battle/FightController.h"
#include "game/screens/DebugUI.h"
#include "game/state/SaveStore.h"
#include "support/TempDir.h"

namespace qb::game {
namespace {
using namespace qb::engine;

class DebugUITest : public citytest::City {
 protected:
  DebugUI& d() { return *h.world().debugPanel->getComponent<DebugUI>(); }
};

TEST_F(DebugUITest, AResetForgetsTheBackupEndsTheFightAndClosesThePanels) {
  // Declared before prefs, so the directory outlives the store whose file lies in it.
  const test::TempDir dir("debug_reset");
  std::string error;
  auto prefs = Preferences::open(dir / "prefs.sqlite", error);
  ASSERT_TRUE(prefs) << error;
  ASSERT_TRUE(gd().bindStorage(*prefs, GameConfig{}, error)) << error;
  save().Money.set(777);
  gd().saveData();
  save().Money.set(888);
  gd().saveData();  // the 777 game is now the backup
  // A running fight and an open panel give the reset something to end and close.
  h.startFight(1, 1);
  ASSERT_EQ(gd().gameStatus, GameStatus::Fight);
  wall().Show();
  h.run(1.0);

  d().resetGameData();
  EXPECT_EQ(gd().gameStatus, GameStatus::MianCity);
  EXPECT_EQ(h.fight().liveCount(), 0u);
  EXPECT_TRUE(gd().openStack.empty());
  EXPECT_FALSE(wall().isShow);
  const int fresh = SaveInfo::newGame().Money.get();
  EXPECT_EQ(save().Money.get(), fresh);
  // Saved, no earlier game survives as the backup.
  gd().saveData();
  // The save above moved the entry stored before it into the backup. Decoding that backup shows
  // whether the reset left the 888 game in the store: it must hold a new game's money.
  auto bytes = qb::engine::readFileLimited(gd().saveStore()->backupFile(), 1 << 20, error);
  ASSERT_TRUE(bytes) << error;
  auto prev = SaveStore::backupValue(*bytes, error);
  ASSERT_TRUE(prev) << error;
  auto back = gd().saveStore()->decode(*prev, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Money.get(), fresh);
  // GameData was bound to this store by reference and outlives the test, so it must let go before
  // prefs is destroyed.
  gd().unbindStorage();
  prefs.reset();
}

TEST_F(DebugUITest, AddedMoneyAndDiamondsAreSavedAtOnce) {
  const test::TempDir dir("debug_add");
  std::string error;
  auto prefs = Preferences::open(dir / "prefs.sqlite", error);
  ASSERT_TRUE(prefs) << error;
  ASSERT_TRUE(gd().bindStorage(*prefs, GameConfig{}, error)) << error;
  save().Money.set(5);
  save().Diamond.set(6);
  d().addMoney();
  d().addDiamond();
  // The test never calls saveData itself, so the stored entry can hold 5 + 10000 and 6 + 1000 only
  // if the buttons saved.
  auto stored = prefs->getString(gd().saveStore()->entryKey());
  ASSERT_TRUE(stored);
  auto back = gd().saveStore()->decode(*stored, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Money.get(), 10005);
  EXPECT_EQ(back->Diamond.get(), 1006);
  gd().unbindStorage();
  prefs.reset();
}

TEST_F(DebugUITest, AFrozenGameStillShowsItsFrameRate) {
  h.world().debugPanel->setActive(true);
  // Game time stands still from here, so the rate must come from real frame time: steps of 1/50 s
  // read as 50.0.
  h.engine().setTimeScale(0);  // as while a video plays
  h.run(1.2, 1.0 / 50.0);
  h.engine().setTimeScale(1);
  ASSERT_TRUE(d().text);
  EXPECT_NE(d().text->text.find("fps:50.0"), std::string::npos) << d().text->text;
}

TEST_F(DebugUITest, UnlockingIsLimitedToTheRealLevels) {
  // A second world with its own small content; the unlocked list must stop at the levels that
  // content has.
  test::GameHarness small(test::GameHarness::smallContent());
  DebugUI& dbg = *small.world().debugPanel->getComponent<DebugUI>();
  dbg.unlockAll();
  const auto& list = *GameData::Instance().saveInfo->levelInfoList;
  ASSERT_EQ(list.size(), 1u);  // the small content has one normal level
  EXPECT_EQ(list[0].unLock, 6);
}

TEST_F(DebugUITest, FinishFightOnlyInAFightAndCloseAdTwiceIsAsBefore) {
  d().finishFight();
  EXPECT_EQ(gd().gameStatus, GameStatus::MianCity);
  const bool adsBefore = gd().isOpenAd;
  // Two calls cancel out, whichever state the advertisements were in.
  d().closeAd();
  d().closeAd();
  EXPECT_EQ(gd().isOpenAd, adsBefore);
}

TEST_F(DebugUITest, TheFrameRateLineSurvivesAZeroFrameTime) {
  // A frame time of 0 has no rate, so a dash stands in for 1/0.
  EXPECT_NE(DebugUI::diagnostics(0).find("fps:-"), std::string::npos);
  EXPECT_NE(DebugUI::diagnostics(0.02).find("fps:50.0"), std::string::npos);
  EXPECT_NE(DebugUI::diagnostics(0.02).find("gameStatus:MianCity"), std::string::npos);
}

}  // namespace
}  // namespace qb::game
