// The first-time guide as a new player meets it through the screens: each step in its order,
// each once, none again after a restart, and nothing at all once skipped.
#include <gtest/gtest.h>

#include "game/automation/ScriptDriver.h"
#include "game/progression/GuideUI.h"
#include "game/progression/ShopUI.h"
#include "game/state/GameData.h"
#include "game/state/SaveInfo.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {

constexpr const char* kBubble = "GuideCanvas/bubble";
constexpr const char* kSkip = "GuideCanvas/skipButton";
constexpr const char* kNotice = "GuideCanvas/notice";

GuideUI& guide() { return *GameData::Instance().guideUi; }
GameStatus status() { return GameData::Instance().gameStatus; }

// What the guide says now, or "" when it shows nothing.
std::string said(test::GameHarness& h) {
  // Visibility is checked first, so "" means no bubble at all; a bubble on screen whose text can't
  // be read gives "?" and fails a comparison with "".
  if (!h.visible(kBubble)) return "";
  return h.text(std::string(kBubble) + "/text").value_or("?");
}

// From the city into 1-1 and through it with the bot, back to the city.
void winOneOne(test::GameHarness& h) {
  // A failed ASSERT returns from this helper only, so the calling test carries on after it.
  ASSERT_TRUE(h.press("Canvas/MainUI/start/startButton").ok);
  h.run(1.5);
  ASSERT_TRUE(h.press("Canvas/MainUI/selectLevel/levelButton1").ok);
  h.run(2.0);
  h.driver().act({{"do", "bot"}, {"on", true}});
  // At most 400 steps of one second. The loop ends on any status other than Fight, a defeat
  // included, so the check after it is what tells a win from a loss or a timeout.
  for (int i = 0; i < 400 && status() == GameStatus::Fight; ++i) h.run(1.0);
  h.run(1.0);
  ASSERT_EQ(status(), GameStatus::GameOver_胜利);
  ASSERT_TRUE(h.press("Canvas/slPanel/backButton").ok);
  h.run(1.5);
  // Leaving takes two presses, from the results to the level selection and from there to the city.
  ASSERT_TRUE(h.press("Canvas/MainUI/selectLevel/backButton").ok);
  h.run(2.0);
  ASSERT_EQ(status(), GameStatus::MianCity);
}

TEST(GuideFlow, ANewGameIsGuidedStepByStepOnceAndNeverAgainAfterARestart) {
  auto h = test::GameHarness::savedGame();
  h->run(1.5);
  // showing() gives the bit of the step on screen, while the saved guide field collects the bits
  // of steps already done.
  EXPECT_EQ(guide().showing(), GuideUI::kStart);
  EXPECT_EQ(said(*h), "Tap Start to pick a stage");
  EXPECT_TRUE(h->visible(kSkip));

  ASSERT_TRUE(h->press("Canvas/MainUI/start/startButton").ok);
  h->run(1.5);
  EXPECT_EQ(said(*h), "");
  ASSERT_TRUE(h->press("Canvas/MainUI/selectLevel/levelButton1").ok);
  h->run(2.0);
  EXPECT_EQ(guide().showing(), GuideUI::kAim);
  EXPECT_EQ(said(*h), "Drag to aim");
  ASSERT_TRUE(h->driver().drag("Canvas/joy/joystick", 80, 40).ok);
  h->run(0.2);
  EXPECT_EQ(said(*h), "");
  // Both bits are in by now: the press on Start and the drag each completed their step.
  EXPECT_EQ(h->save().guide, GuideUI::kStart | GuideUI::kAim);
  // A moment later, where skills come from: the fight began with none.
  h->run(GuideUI::kSkillsAfterAim);
  EXPECT_EQ(guide().showing(), GuideUI::kSkills);
  EXPECT_EQ(said(*h), "Your skills: tap one to use it. Get more from gift boxes and the garden.");
  // The skills bit is recorded while its bubble is still up; the bubble then goes by time alone,
  // without a press.
  EXPECT_EQ(h->save().guide, GuideUI::kStart | GuideUI::kAim | GuideUI::kSkills);
  h->run(GuideUI::kSkillsSeconds);
  EXPECT_EQ(said(*h), "");

  // Nothing more until a stage is won; then the tower that sells the best buy, and the buy.
  h->restart();
  h->run(1.5);
  EXPECT_EQ(said(*h), "");
  winOneOne(*h);
  h->run(1.0);
  EXPECT_EQ(guide().showing(), GuideUI::kSpend);
  EXPECT_EQ(said(*h), "Tap here to spend your coins");
  ASSERT_TRUE(h->tap("ta_商店").ok);
  h->run(1.2);
  EXPECT_EQ(said(*h), "This helps most");
  // The goal is read before the balances change, and its own id and price drive the purchase, so
  // the test doesn't depend on which weapon is best.
  const auto goal = bestbuy::nextGoal();
  ASSERT_TRUE(goal);
  h->save().Money.set(static_cast<int32_t>(goal->price));
  // Both balances get the price, so the purchase is covered in either currency.
  h->save().Diamond.set(static_cast<int32_t>(goal->price));
  // The shop cell needs about a second to redraw its button for the new balance.
  h->run(1.1);
  ShopUI* shop = GameData::Instance().shopUI.get();
  ASSERT_TRUE(h->press(shop->cellOf(goal->id)->gameObject().path() + "/upButton").ok);
  h->run(1.0);
  EXPECT_EQ(h->save().guide, GuideUI::kStart | GuideUI::kAim | GuideUI::kSkills | GuideUI::kSpend);
  EXPECT_EQ(guide().showing(), 0);

  h->restart();
  // Looking three times, a second apart, also catches a bubble that comes up late.
  for (int i = 0; i < 3; ++i) {
    h->run(1.0);
    EXPECT_EQ(said(*h), "");
    EXPECT_FALSE(h->visible(kSkip));
  }
}

TEST(GuideFlow, SkipEndsEveryStepAndTheTowerLinesForGood) {
  auto h = test::GameHarness::savedGame();
  h->run(1.5);
  ASSERT_TRUE(h->press(kSkip).ok);
  h->run(0.5);
  EXPECT_EQ(said(*h), "");
  // The restart shows that the skip was kept with the game and not just in the running screens.
  h->restart();
  h->run(1.5);
  EXPECT_EQ(said(*h), "");
  ASSERT_TRUE(h->press("Canvas/MainUI/start/startButton").ok);
  h->run(1.5);
  ASSERT_TRUE(h->press("Canvas/MainUI/selectLevel/levelButton1").ok);
  h->run(2.0);
  EXPECT_EQ(status(), GameStatus::Fight);
  // This is the point where an unskipped guide says "Drag to aim".
  EXPECT_EQ(said(*h), "");
  EXPECT_FALSE(h->visible(kSkip));
}

TEST(GuideFlow, ATowerBuiltSaysWhatItIsForUnlessTheGuideWasSkipped) {
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "guided");
    auto h = test::GameHarness::savedGame();
    // Set before the first run so that the gift tower can be paid for.
    h->save().Money.set(1000);
    h->run(1.5);
    if (skipped) {
      ASSERT_TRUE(h->press(kSkip).ok);
    }
    ASSERT_TRUE(h->tap("keep").ok);
    h->run(1.0);
    ASSERT_TRUE(h->press("Canvas/MainCityUI/buildPanel/tab").ok);
    h->run(0.3);
    ASSERT_TRUE(h->press("Canvas/MainCityUI/buildPanel/scrollRect/Content/giftPanel/button").ok);
    h->run(0.2);
    ASSERT_EQ(h->save().giftTa.unLock, 1);
    // One check serves both passes: the notice must show when guided and must not when skipped.
    EXPECT_EQ(h->visible(kNotice), !skipped);
    if (!skipped) {
      EXPECT_EQ(h->text(std::string(kNotice) + "/text"), "Gift tower: a free box every 8 hours.");
    }
    // Half a second past the notice's time, it must be gone in both passes.
    h->run(GuideUI::kNoticeSeconds + 0.5);
    EXPECT_FALSE(h->visible(kNotice));
  }
}

}  // namespace
}  // namespace qb::game
