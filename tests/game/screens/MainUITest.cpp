// The overlay around a fight, driven as a player drives it: the selection and its records,
// the results and their rewards, the advertisement doubling, pause and the view buttons.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiKeys.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/Monster.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/CityFixture.h"
#include "game/screens/MainUI.h"
#include "game/state/LevelInfo.h"

namespace qb::game::citytest {
namespace {

using engine::UiKey;

// Gives the tests short ways to the overlay, the fight and the saved level records, and stages the
// end of a fight without playing one.
class MainUITest : public City {
 protected:
  MainUI& ui() { return *gd().MainUi; }
  FightController& fight() { return h.fight(); }
  // Creates the list when the save has none. Elements move when the list grows, so tests index it
  // anew after each step.
  std::vector<LevelInfo>& records() {
    if (!save().levelInfoList) save().levelInfoList.emplace();
    return *save().levelInfoList;
  }
  // The level stored in a record counts from zero while level ids count from one: record(1, …)
  // belongs to level id 2.
  static LevelInfo record(int level, int unLock) {
    LevelInfo r;
    r.level = level;
    r.unLock = unLock;
    r.tzTimes = 5;
    return r;
  }
  // The end of a fight of level id at difficulty flag with this kill money, as the battle
  // reports it; the overlay's next refresh shows the results.
  void endFight(int id, int flag, int killMoney, bool win) {
    fight().curLevel = &h.level(id);
    fight().curFlag = flag;
    fight().KillMoneyCount.set(killMoney);
    fight().KillCount.set(killMoney / 10);
    // The battle only announces the result with a "pre" status. The overlay picks it up at its
    // next refresh, pays, and moves on to the final status, so the run below must outlast one
    // refresh interval.
    gd().gameStatus = win ? GameStatus::GameOver_pre胜利 : GameStatus::GameOver_pre失败;
    h.run(0.6);
  }
  bool shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
  // Where a sliding piece stands now: pos0 is its place at rest in the city, pos1 the other end of
  // its slide.
  glm::vec2 at(SlidePiece& p) { return engine::ui::rectOf(*p.obj).anchoredPosition(); }
};

TEST_F(MainUITest, RewardsAtTheEdgesOfTheTables) {
  // A tenth of the kill money is paid, with 100 on top from 510 and one diamond from 2000. So 509
  // gives 50, 510 gives 51 + 100 = 151, and 2000 gives 200 + 100 = 300 and a diamond.
  struct Case {
    int killMoney, money, diamond;
  } cases[] = {{0, 0, 0},      {509, 50, 0},   {510, 151, 0},
               {1999, 299, 0}, {2000, 300, 1}, {50000, 5100, 1}};
  for (const Case& c : cases) {
    // The save carries over from case to case, so payments are measured as differences.
    const int money0 = save().Money.get(), diamond0 = save().Diamond.get();
    endFight(1, 1, c.killMoney, false);
    EXPECT_EQ(ui().paidMoney(), c.money) << c.killMoney;
    EXPECT_EQ(save().Money.get() - money0, c.money) << c.killMoney;
    EXPECT_EQ(save().Diamond.get() - diamond0, c.diamond) << c.killMoney;
    // An advertisement is offered only for an amount it can double.
    EXPECT_EQ(shown(ui().sl_adMoneyButton), c.money > 0) << c.killMoney;
    EXPECT_EQ(shown(ui().sl_adDiamondButton), c.diamond > 0) << c.killMoney;
    // Leaves the results before the next case, so that each one opens them anew.
    ui().onResultsBack();
    h.run(1);
  }
}

TEST_F(MainUITest, AnAdvertisementDoublesTheMoneyOnceAndCountsItUp) {
  const int before = save().Money.get();
  endFight(1, 1, 600, true);
  EXPECT_EQ(save().Money.get() - before, 160);
  const int money0 = save().Money.get();
  // The outcome has to be queued before the click, which plays the advertisement at once. The
  // reward was 60 + 100 = 160, and the same amount is paid again.
  ads->queue(ScriptedAdService::Outcome::Finished);
  ASSERT_TRUE(h.click("slPanel/adMoneyButton"));
  EXPECT_EQ(save().Money.get() - money0, 160);
  EXPECT_FALSE(shown(ui().sl_adMoneyButton));
  // The line counts up in 17 steps of 0.04 s and ends on the doubled amount.
  h.run(0.3);
  // All steps take 0.68 s, so after 0.3 s the line must be strictly between the two amounts. The
  // money itself was already paid in full above.
  const int midway = std::stoi(ui().sl_moneyText->text);
  EXPECT_GT(midway, 160);
  EXPECT_LT(midway, 320);
  h.run(1);
  EXPECT_EQ(ui().sl_moneyText->text, "320");
  // A skipped one pays nothing and keeps its button.
  ads->queue(ScriptedAdService::Outcome::Skipped);
  ui().onAdDiamond();
  EXPECT_EQ(save().Money.get() - money0, 160);
}

TEST_F(MainUITest, ANewGameOpensLevelOneWithOnlyItsFirstDifficulty) {
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  EXPECT_EQ(gd().gameStatus, GameStatus::SelectLevel);
  // A new game has no level records; opening the selection creates the first one, with one
  // difficulty unlocked.
  ASSERT_EQ(records().size(), 1u);
  EXPECT_EQ(records()[0].unLock, 1);
  EXPECT_EQ(ui().curLevelId(), 1);
  EXPECT_TRUE(ui().levelButton[0]->interactable);
  for (int k = 1; k < 5; ++k) EXPECT_FALSE(ui().levelButton[k]->interactable) << k;
  EXPECT_EQ(ui().levelButton_text[4]->text, "1-5");
  EXPECT_FALSE(shown(ui().nav_rightButton));
}

// At their glow's peak the arrows stay in sight: each caption is drawn after everything that
// covers its place, the glow included.
TEST_F(MainUITest, TheArrowsStayInSightAtTheirGlowsPeak) {
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  // The glows rise to their peak over 2.1 s.
  double peak = 0;
  for (int i = 0; i < 60 && peak < 0.99; ++i) {
    h.run(0.05);
    peak = ui().preButton_rawImage->color.a;
  }
  ASSERT_GE(peak, 0.99);
  std::vector<engine::UiDrawItem> items;
  for (engine::Canvas* c : engine::ui::canvasesInOrder(h.engine()))
    engine::ui::collectDrawList(*c, items);
  for (const engine::Ref<engine::Button>* arrow : {&ui().preButton, &ui().nextButton}) {
    const engine::Text* caption = (*arrow)->gameObject().find("text")->getComponent<engine::Text>();
    SCOPED_TRACE(caption->text);
    size_t at = items.size();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].text == caption) at = i;
    ASSERT_LT(at, items.size());
    const engine::Rect r = items[at].bounds;
    for (size_t i = at + 1; i < items.size(); ++i) {
      const engine::Rect o = items[i].bounds;
      const bool overlaps =
          o.min.x < r.max.x && o.max.x > r.min.x && o.min.y < r.max.y && o.max.y > r.min.y;
      EXPECT_FALSE(overlaps) << items[i].object->path() << " covers the arrow";
    }
  }
}

TEST_F(MainUITest, StoredRecordsOfMissingLevelsAreSkippedAndKept) {
  // A record for a level the game does not have (index 40) and one duplicated index.
  records() = {record(0, 6), record(40, 3), record(1, 2), record(1, 4)};
  for (int i = 2; i < 13; ++i) records().push_back(record(i + 20, 0));
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  // The duplicate went; the record of the missing level stayed and was not shown.
  EXPECT_EQ(ui().curLevelId(), 2);
  EXPECT_EQ(ui().curLevelInfo()->unLock, 2);
  int missing = 0, ofOne = 0;
  for (auto& r : records()) {
    missing += r.level == 40;
    ofOne += r.level == 1;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(ofOne, 1);
}

TEST_F(MainUITest, TheRecordAVictoryRaisesIsTheLevelShown) {
  // Records out of order: the one of the level shown is found by its level, not its place.
  records() = {record(3, 0), record(0, 6), record(1, 3)};
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  ASSERT_EQ(ui().curLevelId(), 2);
  // Growing the vector may move its elements, so a selection held as a pointer to a record would
  // no longer be valid here. The level must still be found by its number.
  ui().onNext();  // browsing adds a record at the end: the list grows under the selection
  ui().onPre();
  ASSERT_EQ(ui().curLevelId(), 2);
  EXPECT_EQ(ui().curLevelInfo()->level, 1);
  // The difficulty won is the highest one unlocked, so the victory raises that record from 3 to 4.
  // The other two checked stay at 0, which shows that the right record was changed and not the one
  // at index 1 or the last.
  endFight(2, 3, 100, true);
  ASSERT_EQ(records().size(), 4u);
  EXPECT_EQ(records()[2].unLock, 4);
  EXPECT_EQ(records()[0].unLock, 0);
  EXPECT_EQ(records()[3].unLock, 0);
  EXPECT_TRUE(shown(ui().sl_nextButton));
  EXPECT_FALSE(shown(ui().sl_adRetryButton));
}

TEST_F(MainUITest, TheSixthStepOfALevelUnlocksTheNextAndHidesNext) {
  records() = {record(0, 5)};
  // Winning the fifth and last difficulty takes the record to 6, which means all done. That also
  // opens the next level at its first difficulty, and with no further step in this level there is
  // no next button.
  endFight(1, 5, 100, true);
  EXPECT_EQ(records()[0].unLock, 6);
  ASSERT_EQ(records().size(), 2u);
  EXPECT_EQ(records()[1].level, 1);
  EXPECT_EQ(records()[1].unLock, 1);
  EXPECT_FALSE(shown(ui().sl_nextButton));
}

TEST_F(MainUITest, ADefeatPaysOffersRetryAndNeverShowsTheBaseBelowZero) {
  // A last hit can take the base below zero; the label stops at 0.
  gd().JidiHp.set(-3);
  endFight(1, 2, 700, false);
  EXPECT_EQ(gd().gameStatus, GameStatus::GameOver_失败);
  EXPECT_EQ(ui().sl_titleImage_titleText->text, "Defeat");
  EXPECT_TRUE(shown(ui().sl_adRetryButton));
  EXPECT_FALSE(shown(ui().sl_nextButton));
  EXPECT_EQ(ui().scoreImage_leftCountText->text, "! Base HP 0");
  EXPECT_EQ(ui().paidMoney(), 170);
  ASSERT_TRUE(h.click("slPanel/retryButton"));
  EXPECT_EQ(gd().gameStatus, GameStatus::Fight);
  // Retry starts the same difficulty again, not the first one.
  EXPECT_EQ(fight().curFlag, 2);
}

TEST_F(MainUITest, TheBaseWarningChangesItsIconAndTextNotOnlyItsColour) {
  fight().StartFight(h.level(1), 1);
  gd().JidiHp.set(5);
  h.run(0.6);
  engine::Text& line = *ui().scoreImage_leftCountText;
  EXPECT_EQ(line.text, "Base HP 5");
  EXPECT_EQ(ui().scoreImage_leftIcon->picture, "heart");
  // Copied by value, because line refers to the live text whose colour is about to change.
  const glm::vec4 safe = line.color;
  // 5 is the last value without a warning and 4 the first with one.
  gd().JidiHp.set(4);
  h.run(0.6);
  EXPECT_EQ(line.text, "! Base HP 4");
  EXPECT_TRUE(line.bold);
  EXPECT_EQ(ui().scoreImage_leftIcon->picture, "close");
  EXPECT_NE(line.color, safe);
  // The danger colour is far darker than white: told apart without seeing red.
  const glm::vec4 d = line.color;
  // Relative luminance, with weights that add up to 1, so white scores 1.
  const float luma = 0.2126f * d.r + 0.7152f * d.g + 0.0722f * d.b;
  EXPECT_LT(luma, 0.55f);
}

TEST_F(MainUITest, ARefusedStartLeavesTheHudOut) {
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  h.run(1);
  // Without its boat the level cannot be started, so StartFight has to refuse.
  h.level(1).boat = nullptr;
  const glm::vec2 away = ui().scoreImage.pos0;
  ui().onDifficulty(1);
  // A second is long enough for the slide, so a HUD sent in by mistake would have left its place
  // by now.
  h.run(1);
  EXPECT_EQ(gd().gameStatus, GameStatus::SelectLevel);
  EXPECT_EQ(at(ui().scoreImage), away);
}

TEST_F(MainUITest, ViewButtonsActOnlyInTheCityAndAnEndlessRunHidesBoth) {
  save().plantTa.unLock = 1;
  save().monsterTa.unLock = 1;
  h.run(0.6);
  EXPECT_TRUE(shown(ui().nav_rightButton));
  EXPECT_TRUE(shown(ui().nav_leftButton));
  // The buttons vanish within the call, with no frame in between, so that none can still be
  // pressed in the first frame of the run.
  ASSERT_TRUE(ui().StartWuJin(0));
  EXPECT_FALSE(shown(ui().nav_rightButton));
  EXPECT_FALSE(shown(ui().nav_leftButton));
  // Called directly, since hidden buttons cannot be clicked: the handlers themselves must check
  // that the game is in the city.
  ui().onNavRight();
  ui().onNavLeft();
  EXPECT_EQ(gd().gameStatus, GameStatus::Fight);
  EXPECT_EQ(ui().nav_index, 0);
  // A refresh passes here, and it must not bring the buttons back although both views are
  // unlocked.
  h.run(0.6);
  EXPECT_FALSE(shown(ui().nav_rightButton));
  // The endless camera flight eases on the overlay's curve.
  EXPECT_FALSE(fight().cameraCurve.empty());
}

TEST_F(MainUITest, KeysPauseAFightAndThePanelsStillSlide) {
  fight().StartFight(h.level(1), 1);
  h.run(0.6);
  auto* keys = h.engine().system<engine::UiKeys>();
  keys->press(UiKey::Pause);
  h.frames(1);
  EXPECT_TRUE(ui().paused());
  EXPECT_EQ(h.engine().time().timeScale, 0);
  EXPECT_EQ(gd().gameStatus, GameStatus::Fight);  // the player's pause is not the ads' status
  h.run(1);
  EXPECT_TRUE(ui().pause_openUI->isOpen());
  keys->press(UiKey::Cancel);
  h.frames(1);
  EXPECT_FALSE(ui().paused());
  EXPECT_EQ(h.engine().time().timeScale, 1);
  // P toggles; the window losing the focus (Pause) only ever pauses.
  for (bool want : {true, false}) {
    keys->press(UiKey::TogglePause);
    h.frames(1);
    EXPECT_EQ(ui().paused(), want);
    h.run(1);
  }
  keys->press(UiKey::Pause);
  h.frames(1);
  keys->press(UiKey::Pause);
  h.frames(1);
  EXPECT_TRUE(ui().paused());
}

TEST_F(MainUITest, AVideoEndingDuringThePlayersPauseKeepsTheGameFrozen) {
  fight().StartFight(h.level(1), 1);
  h.run(0.6);
  // Held keeps the video playing until deliver(), which leaves room for the player's pause in
  // between.
  ads->queue(ScriptedAdService::Outcome::Finished, ScriptedAdService::Timing::Held);
  ASSERT_TRUE(MyAdController::Instance().ShowRewardedVideo([] {}));
  gd().gameStatus = GameStatus::Fight;  // the player pauses over the video
  ui().pauseFight();
  // The video had stopped the time too, and its end would normally start it again. The player's
  // pause still stands, so the scale must stay 0 now and in the frames after.
  ads->deliver();
  EXPECT_EQ(h.engine().time().timeScale, 0);
  h.frames(2);
  EXPECT_EQ(h.engine().time().timeScale, 0);
  ui().resumeFight();
  EXPECT_EQ(h.engine().time().timeScale, 1);
}

TEST_F(MainUITest, BackToTheCityFromThePauseEndsTheFightWithoutPay) {
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  ASSERT_TRUE(h.click("MainUI/selectLevel/levelButton1"));
  // Long enough for the first monsters to appear; the check below makes sure there is something to
  // clear away.
  h.run(8);
  ASSERT_FALSE(test::liveMonsters().empty());
  const int money0 = save().Money.get();
  ASSERT_TRUE(h.click("MainUI/scoreImage/pauseButton"));
  h.run(1);
  ASSERT_TRUE(h.click("PausePanel/cityButton"));
  // Leaving has to undo the pause as well: the time scale returns to 1 and both sliding pieces go
  // back to their city places.
  h.run(1.5);
  EXPECT_EQ(gd().gameStatus, GameStatus::MianCity);
  EXPECT_TRUE(test::liveMonsters().empty());
  EXPECT_EQ(save().Money.get(), money0);
  EXPECT_EQ(h.engine().time().timeScale, 1);
  EXPECT_FALSE(ui().pause_openUI->isShow);
  EXPECT_EQ(at(ui().scoreImage), ui().scoreImage.pos0);
  EXPECT_EQ(at(ui().startButtonSlide), ui().startButtonSlide.pos0);
}

TEST_F(MainUITest, AnEndlessRunLeftFromThePauseKeepsItsRecordsAndPaysNothing) {
  ASSERT_TRUE(ui().StartWuJin(0));
  h.run(20);
  fight().KillCount.set(37);
  fight().CurWave.set(4);
  save().monsterTa.MaxKillCount.set(40);  // a better kill count stands; the wave is new
  const int money0 = save().Money.get(), diamonds0 = save().Diamond.get();
  ASSERT_TRUE(h.click("MainUI/scoreImage/pauseButton"));
  h.run(1);
  ASSERT_TRUE(h.click("PausePanel/cityButton"));
  h.run(1.5);
  EXPECT_EQ(gd().gameStatus, GameStatus::MianCity);
  EXPECT_EQ(save().monsterTa.MaxKillCount.get(), 40);
  EXPECT_EQ(save().monsterTa.MaxWaveCount.get(), 5);
  EXPECT_EQ(save().monsterTa.Challenge.get(), 1);
  EXPECT_EQ(save().Money.get(), money0);
  EXPECT_EQ(save().Diamond.get(), diamonds0);
}

TEST_F(MainUITest, FastForwardRunsOnlyFightsAndIsRememberedForTheNext) {
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  ASSERT_TRUE(h.click("MainUI/selectLevel/levelButton1"));
  h.run(1);
  ASSERT_TRUE(h.click("MainUI/scoreImage/speedButton"));
  // Fast-forward runs several engine steps per frame instead of longer steps, so the step length
  // stays the same.
  EXPECT_EQ(h.engine().stepsPerFrame(), MainUI::kFastSteps);
  EXPECT_EQ(ui().speedButton_text->text, ">>");
  gd().gameStatus = GameStatus::GameOver_pre失败;
  h.run(1);
  EXPECT_EQ(h.engine().stepsPerFrame(), 1);  // the results run at the pace of the panels
  ASSERT_TRUE(h.click("slPanel/retryButton"));
  // The speed button was not pressed again; the choice is carried over from the first fight.
  EXPECT_EQ(h.engine().stepsPerFrame(), MainUI::kFastSteps);
}

TEST_F(MainUITest, ARefusedEndlessStartCountsNoRunAndLeavesTheHudOut) {
  // With no endless level to run the start is refused, and the refusal has to come before the run
  // is counted.
  fight().wuJinLevel = nullptr;
  EXPECT_FALSE(ui().StartWuJin(0));
  h.run(1);
  EXPECT_EQ(save().monsterTa.Challenge.get(), 0);
  EXPECT_EQ(at(ui().scoreImage), ui().scoreImage.pos0);
  EXPECT_EQ(gd().gameStatus, GameStatus::MianCity);
}

TEST_F(MainUITest, TheEndlessBoardWarnsTwentyMonstersBeforeTheCap) {
  // Monsters that barely move, spawned fast; the cap at city level 1 is 83.
  fight().wuJinLevel->monsterWapperList = {fight().levelList[0]->monsterWapperList[0]};
  fight().wuJinLevel->monsterWapperList[0].count = 1000;
  fight().wuJinLevel->monsterWapperList[0].interval = 0.05f;
  save().mainTa.Level.set(1);
  ASSERT_TRUE(ui().StartWuJin(0));
  ASSERT_EQ(fight().wuJinCap(), 83);
  engine::Text& line = *ui().scoreImage_leftCountText;
  for (int n : {63, 64}) {
    while (static_cast<int>(fight().liveCount()) < n) h.frames(1, 0.005);
    ASSERT_EQ(static_cast<int>(fight().liveCount()), n);
    ui().refreshLastTime = -1;  // the next frame refreshes, before that frame's spawn
    h.frames(1, 0.005);
    EXPECT_EQ(line.text, fmt::format("{}Monsters {}/83", n == 64 ? "! " : "", n));
    EXPECT_EQ(ui().scoreImage_leftIcon->picture, n == 64 ? "close" : "ta_monster");
    // The endless run's wave line is written, with its label and no total.
    EXPECT_EQ(ui().scoreImage_waveText->text, fmt::format("Wave {}", fight().CurWave.get() + 1));
  }
}

TEST_F(MainUITest, TheSideViewsTurnTheCameraAndComeBackToTheCentre) {
  save().plantTa.unLock = 1;
  save().monsterTa.unLock = 1;
  h.run(0.6);
  engine::GameObject& rig = *ui().rig;
  ASSERT_TRUE(h.click("MainUI/nav_leftButton"));
  EXPECT_EQ(gd().gameStatus, GameStatus::MianCityLeft);
  EXPECT_EQ(ui().nav_index, -1);
  EXPECT_FALSE(shown(ui().nav_leftButton));
  h.run(1.2);
  EXPECT_GT(glm::length(rig.transform().localPosition()), 1.0f);
  // From the left view the right button leads back to the centre and not on to the right view.
  ASSERT_TRUE(h.click("MainUI/nav_rightButton"));
  EXPECT_EQ(gd().gameStatus, GameStatus::MianCity);
  h.run(1.2);
  // The flight ends on floating-point values, so the rig is compared with a small tolerance.
  EXPECT_LT(glm::length(rig.transform().localPosition()), 1e-3f);
  EXPECT_TRUE(shown(ui().nav_leftButton));
  EXPECT_TRUE(shown(ui().nav_rightButton));
}

// From a side view through Start and the selection's Back: the view buttons are there at
// once, as the centre view's rule says, not half a second later.
TEST_F(MainUITest, BackFromASelectionOpenedInASideViewShowsTheViewButtonsAtOnce) {
  save().plantTa.unLock = 1;
  save().monsterTa.unLock = 1;
  h.run(0.6);
  ASSERT_TRUE(h.click("MainUI/nav_rightButton"));
  h.run(1.2);
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  h.run(1.0);
  ASSERT_TRUE(h.click("MainUI/selectLevel/backButton"));
  EXPECT_EQ(ui().nav_index, 0);
  EXPECT_TRUE(shown(ui().nav_rightButton));
  EXPECT_TRUE(shown(ui().nav_leftButton));
}

// Won stages carry a star, and the line under the description says what opens the next one.
TEST_F(MainUITest, TheSelectionMarksWonStagesAndSaysWhatOpensTheNext) {
  records().push_back(record(0, 3));
  records().push_back(record(1, 6));
  records().push_back(record(2, 0));
  records().push_back(record(3, 5));
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  const struct {
    int level;
    std::vector<std::string> captions;
    std::string line;
  } cases[] = {
      {1, {"1-1 ★", "1-2 ★", "1-3", "1-4", "1-5"}, "A win here opens 1-4"},
      {2, {"2-1 ★", "2-2 ★", "2-3 ★", "2-4 ★", "2-5 ★"}, "All five stages cleared"},
      {3,
       {"3-1", "3-2", "3-3", "3-4", "3-5"},
       "Clear all five stages of " + MyI18N::Instance().getLang(h.level(2).name_) + " to open"},
      {4,
       {"4-1 ★", "4-2 ★", "4-3 ★", "4-4 ★", "4-5"},
       "A win here opens " + MyI18N::Instance().getLang(h.level(5).name_)},
  };
  while (ui().curLevelId() > 1) ASSERT_TRUE(h.click("MainUI/selectLevel/preButton"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    while (ui().curLevelId() < c.level) ASSERT_TRUE(h.click("MainUI/selectLevel/nextButton"));
    for (int k = 0; k < 5; ++k) EXPECT_EQ(ui().levelButton_text[k]->text, c.captions[k]);
    EXPECT_EQ(ui().select_lockText->text, c.line);
  }
}

// On level 1 the previous arrow still takes the press and only clicks.
TEST_F(MainUITest, ThePreviousArrowOnLevelOneOnlyClicks) {
  ASSERT_TRUE(h.click("MainUI/start/startButton"));
  ASSERT_EQ(ui().curLevelId(), 1);
  EXPECT_TRUE(ui().preButton->isInteractable());
  ASSERT_TRUE(h.click("MainUI/selectLevel/preButton"));
  EXPECT_EQ(ui().curLevelId(), 1);
}

TEST_F(MainUITest, AFightEndedFromElsewhereTakesItsHudAway) {
  fight().StartFight(h.level(1), 1);
  h.run(1.5);
  ASSERT_EQ(at(ui().scoreImage), ui().scoreImage.pos1);
  // This goes past the overlay, which is not told: it has to notice by itself that the fight is
  // over and slide its pieces back.
  fight().AbortFight();  // a new game from the diagnostics panel
  h.run(1.5);
  EXPECT_EQ(at(ui().scoreImage), ui().scoreImage.pos0);
  EXPECT_EQ(at(ui().startButtonSlide), ui().startButtonSlide.pos0);
  EXPECT_FALSE(shown(ui().pauseButton));
}

TEST_F(MainUITest, EscapeLeavesTheResultsAndTheSelectionAsTheirBackButtonsDo) {
  auto* keys = h.engine().system<engine::UiKeys>();
  endFight(1, 1, 100, true);
  h.run(1);
  ASSERT_TRUE(ui().sl_openUI->isOpen());
  keys->press(UiKey::Cancel);
  // The first press closes only the results and lands in the selection, and the second leads on to
  // the city. The pause between them lets the panel finish closing.
  h.run(1);
  EXPECT_EQ(gd().gameStatus, GameStatus::SelectLevel);
  EXPECT_FALSE(ui().sl_openUI->isShow);
  keys->press(UiKey::Cancel);
  h.frames(1);
  EXPECT_EQ(gd().gameStatus, GameStatus::MianCity);
}

}  // namespace
}  // namespace qb::game::citytest
