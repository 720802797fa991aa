// The loop a player lives in, pressed through the overlay as a finger would: the city, the
// start button, a level and a difficulty, the fight, its results and rewards, and back.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/automation/Autoplay.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/Monster.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/MainUI.h"
#include "game/screens/OpenUI.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace qb::game {
namespace {

using test::GameHarness;

// These three look their object up at each call instead of keeping a pointer, and save() and ui()
// dereference without a check. Call them only while the game's save and main screen exist, which
// in these tests means while a GameHarness is alive.
GameData& gd() { return GameData::Instance(); }
SaveInfo& save() { return *gd().saveInfo; }
MainUI& ui() { return *gd().MainUi; }

// Frames until the condition holds; false after `limit` simulated seconds.
bool runUntil(GameHarness& h, const std::function<bool()>& done, double limit) {
  // The limit is counted in realtime because game time stands still while a fight is paused. The
  // condition is tested before the first frame, so one that already holds returns true without
  // advancing anything.
  const double end = h.engine().time().realtime + limit;
  while (!done()) {
    if (h.engine().time().realtime > end) return false;
    h.frames(1);
  }
  return true;
}

bool resultsOpen() { return ui().sl_openUI && ui().sl_openUI->isOpen(); }

// A level of the small content that is over in seconds: monsters run straight to the base.
Content quickContent(int count, int levels = 2) {
  Content c = GameHarness::smallContent({{1, count, 0.3f}});
  c.monsters[0].speed = 40;
  // The extra levels are copies of level 1 that differ only in id and angle. With the default of
  // two levels there is one copy, id 2 at angle 80.
  for (int id = 2; id <= levels; ++id) {
    LevelDef l = c.levels[0];
    l.id = id;
    l.angle = 40.0f * static_cast<float>(id);
    c.levels.push_back(l);
  }
  return c;
}

// Start, the shown level's difficulty k, the fight, and the results once they stand.
void playShownLevel(GameHarness& h, int k) {
  // k counts from 1 in the object's name, while the levelButton array counts from 0.
  const auto path = "MainUI/selectLevel/levelButton" + std::to_string(k);
  ASSERT_TRUE(h.click(path.c_str()));
  ASSERT_EQ(gd().gameStatus, GameStatus::Fight);
  // A failed ASSERT leaves only this helper and the test carries on, so callers check the state
  // again afterwards.
  ASSERT_TRUE(runUntil(h, resultsOpen, 600));
}

// Resetting MyI18N on both sides keeps one test's language state out of the next. A harness is a
// local of the test body, so it is gone before the destructor runs, and root_ outlives both.
class BattleFlow : public ::testing::Test {
 protected:
  BattleFlow() { MyI18N::resetInstance(); }
  ~BattleFlow() override { MyI18N::resetInstance(); }
  engine::Resources::ScopedRoot root_{std::string(QB_SOURCE_DIR) + "/assets"};
};

TEST_F(BattleFlow, ANewGameWinsOneOneTakesTheRewardsAndComesBackToTheSelection) {
  GameHarness h;
  h.session().addBot({0.5f, false, 5});
  const int money0 = save().Money.get();
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  h.run(1.2);
  // The comparison is exact, so the run before it has to be long enough for the panel to finish
  // arriving.
  EXPECT_EQ(engine::ui::rectOf(*ui().selectLevel.obj).anchoredPosition(), ui().selectLevel.pos1);
  playShownLevel(h, 1);
  EXPECT_EQ(gd().gameStatus, GameStatus::GameOver_胜利);
  FightController& f = h.fight();
  // The expected pay is worked out again from the fight's own count. The balance must rise by
  // exactly that sum, which shows that kill money is not also credited during the fight.
  const int pay = MainUI::calaMoney(f.KillMoneyCount.get() / 10);
  EXPECT_GT(pay, 0);
  EXPECT_EQ(ui().paidMoney(), pay);
  EXPECT_EQ(save().Money.get() - money0, pay);
  EXPECT_EQ(test::achievement(7), pay);
  EXPECT_EQ(test::achievement(1), 1);
  // unLock is one more than the wins so far: 2 after this first win, 6 after five. Index 0 is
  // level 1.
  EXPECT_EQ((*save().levelInfoList)[0].unLock, 2);
  EXPECT_TRUE(ui().sl_nextButton->gameObject().activeSelf());
  ASSERT_TRUE(h.click("slPanel/backButton"));
  h.run(1.5);
  EXPECT_EQ(gd().gameStatus, GameStatus::SelectLevel);
  EXPECT_FALSE(ui().sl_openUI->isShow);
  EXPECT_TRUE(ui().levelButton[1]->interactable);
  EXPECT_EQ(engine::ui::rectOf(*ui().scoreImage.obj).anchoredPosition(), ui().scoreImage.pos0);
}

TEST_F(BattleFlow, FiveWinsOfOneOneOpenOneTwo) {
  GameHarness h(quickContent(1));
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  // The start button is pressed once, since going back from the results lands on the selection.
  // The results offer the next difficulty after wins one to four (i = 0..3) but not after the
  // fifth.
  for (int i = 0; i < 5; ++i) {
    playShownLevel(h, 1);
    ASSERT_EQ(gd().gameStatus, GameStatus::GameOver_胜利) << i;
    // Monsters that reached the base cost it hit points, and the level is still won.
    EXPECT_EQ(ui().sl_nextButton->gameObject().activeSelf(), i < 4) << i;
    ASSERT_TRUE(h.click("slPanel/backButton"));
    h.run(1);
  }
  EXPECT_EQ((*save().levelInfoList)[0].unLock, 6);
  ASSERT_TRUE(h.click("MainUI/selectLevel/nextButton"));
  EXPECT_EQ(ui().curLevelId(), 2);
  EXPECT_EQ(ui().levelButton_text[0]->text, "2-1");
  EXPECT_TRUE(ui().levelButton[0]->interactable);
  // The wins counted for level 1 only, so level 2 opens with its first difficulty alone.
  EXPECT_FALSE(ui().levelButton[1]->interactable);
}

TEST_F(BattleFlow, ADefeatPaysFreezesWhatIsLeftAndOffersRetry) {
  // Thirty runners bring the base down while some are still out. A single one, as in the test
  // above, does not.
  GameHarness h(quickContent(30));
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  playShownLevel(h, 1);
  ASSERT_EQ(gd().gameStatus, GameStatus::GameOver_失败);
  EXPECT_EQ(test::achievement(1), 0);
  EXPECT_TRUE(ui().sl_adRetryButton->gameObject().activeSelf());
  EXPECT_FALSE(ui().sl_nextButton->gameObject().activeSelf());
  EXPECT_EQ(ui().paidMoney(), MainUI::calaMoney(h.fight().KillMoneyCount.get() / 10));
  // The monsters still out stand still behind the results.
  std::vector<Monster*> left = test::liveMonsters();
  ASSERT_FALSE(left.empty());
  const glm::vec3 p0 = left[0]->transform().position();
  h.run(2);
  EXPECT_EQ(left[0]->transform().position(), p0);
  ASSERT_TRUE(h.click("slPanel/retryButton"));
  EXPECT_EQ(gd().gameStatus, GameStatus::Fight);
  // Retry clears the field, so the pointers in left must not be used from here on.
  EXPECT_TRUE(test::liveMonsters().empty());
}

TEST_F(BattleFlow, BackAfterADefeatRemovesTheMonstersLeft) {
  GameHarness h(quickContent(30));
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  playShownLevel(h, 1);
  ASSERT_FALSE(test::liveMonsters().empty());
  ASSERT_TRUE(h.click("slPanel/backButton"));
  h.frames(1);
  EXPECT_TRUE(test::liveMonsters().empty());
  // Counting by name as well catches a monster that has left the live list while its object still
  // stands.
  EXPECT_EQ(test::countObjects(h.engine(), "monster_"), 0);
}

TEST_F(BattleFlow, TheSaveLandsAfterTenSeconds) {
  test::TempDir dir("battleflow");
  std::string err;
  auto prefs = engine::Preferences::open(dir / "prefs.db", err);
  ASSERT_TRUE(prefs) << err;
  GameHarness h;
  ASSERT_TRUE(gd().bindStorage(*prefs, GameConfig{}, err)) << err;
  const std::string key = gd().SAVEKEY();
  h.run(9.0);
  EXPECT_FALSE(prefs->getString(key).has_value());
  // 9.0 + 1.6 = 10.6 seconds, so the two checks lie on either side of the tenth second.
  h.run(1.6);
  EXPECT_TRUE(prefs->getString(key).has_value());
  // Storage is unbound while prefs, which it was bound to, is still alive.
  gd().unbindStorage();
}

TEST_F(BattleFlow, AFightPausedForThirtySecondsResumesWhereItStood) {
  GameHarness h(quickContent(4));
  // At the content's speed of 40 the monsters would soon reach the base. Slowed to 1 before the
  // fight starts, they are still on their way when it is paused.
  for (auto& l : h.fight().levelList) l->monsterWapperList[0].monster->moveSpeed = 1;
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  ASSERT_TRUE(h.click("MainUI/selectLevel/levelButton1"));
  h.run(3.5);
  std::vector<Monster*> before = test::liveMonsters();
  ASSERT_FALSE(before.empty());
  std::vector<glm::vec3> at;
  for (Monster* m : before) at.push_back(m->transform().position());
  const double game0 = h.engine().time().time;
  ASSERT_TRUE(h.click("MainUI/scoreImage/pauseButton"));
  h.run(30);
  EXPECT_TRUE(ui().pause_openUI->isOpen());
  EXPECT_EQ(h.engine().time().time, game0);
  std::vector<Monster*> after = test::liveMonsters();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    // Comparing pointers shows that these are the same monsters in the same order, not
    // replacements at the same places.
    EXPECT_EQ(after[i], before[i]);
    EXPECT_EQ(after[i]->transform().position(), at[i]) << i;
  }
  ASSERT_TRUE(h.click("PausePanel/resumeButton"));
  h.run(0.5);
  EXPECT_NE(before[0]->transform().position(), at[0]);
}

TEST_F(BattleFlow, FastForwardPlaysTheSameFightAsNormalSpeed) {
  auto play = [](bool fast) {
    AutoplayOptions o;
    o.seed = 3;
    o.level = 1;
    o.fastForward = fast;
    return runAutoplay(o);
  };
  AutoplayResult slow = play(false), fast = play(true);
  // Two failed runs could agree on every figure below, so both must have succeeded first.
  ASSERT_TRUE(slow.ok && fast.ok);
  EXPECT_EQ(fast.result, slow.result);
  EXPECT_EQ(fast.kills, slow.kills);
  EXPECT_EQ(fast.killMoney, slow.killMoney);
  EXPECT_EQ(fast.jidiHp, slow.jidiHp);
  EXPECT_EQ(fast.shots, slow.shots);
  // The run looks at the fight after each frame: a fast one may take one step more.
  EXPECT_NEAR(fast.simSeconds, slow.simSeconds, 1.0 / 60 + 1e-9);
  EXPECT_EQ(fast.wave, slow.wave);
}

TEST_F(BattleFlow, EndlessRecordsAfterTwoRuns) {
  Content c = GameHarness::smallContent({{1, 1000, 0.02f}});
  // The monsters hardly move, so what ends a run within the limit is the number alive, which an
  // endless fight caps, and not the base falling.
  c.monsters[0].speed = 0.01f;
  GameHarness h(c);
  struct Run {
    int kills, wave;
    bool best;
  };
  Run runs[2];
  const char* buttons[2] = {"WuJinUI/button1", "WuJinUI/button2"};
  OpenUI& panel = *h.world().canvas->find("WuJinUI")->getComponent<OpenUI>();
  for (int i = 0; i < 2; ++i) {
    panel.Show();
    h.run(1);
    ASSERT_TRUE(h.click(buttons[i])) << i;
    EXPECT_EQ(save().monsterTa.Challenge.get(), i + 1);  // a run counts at its start
    ASSERT_TRUE(runUntil(h, resultsOpen, 60)) << i;
    // CurWave counts from 0 and the saved record from 1, hence the + 1. The figures are read
    // before the back button leaves the fight.
    runs[i] = {h.fight().KillCount.get(), h.fight().CurWave.get() + 1, ui().newBest()};
    EXPECT_EQ(ui().sl_titleImage_levelText->text, "0-1");
    ASSERT_TRUE(h.click("slPanel/backButton"));
    h.run(1.5);
    EXPECT_EQ(gd().gameStatus, GameStatus::MianCity);
  }
  EXPECT_TRUE(runs[0].best);
  EXPECT_EQ(save().monsterTa.MaxKillCount.get(), std::max(runs[0].kills, runs[1].kills));
  EXPECT_EQ(save().monsterTa.MaxWaveCount.get(), std::max(runs[0].wave, runs[1].wave));
  // A new best needs strictly more kills or strictly more waves. A second run that only equals the
  // first is none.
  EXPECT_EQ(runs[1].best, runs[1].kills > runs[0].kills || runs[1].wave > runs[0].wave);
}

}  // namespace
}  // namespace qb::game
