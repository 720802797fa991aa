/*
 * Drives the game by keys alone and checks where the focus goes and what Submit, Cancel and the
 * diagnostics key do. Keys enter through the engine's key system, and the navigator turns them
 * into focus moves, presses or closed panels on the next frame. Which buttons can be reached
 * depends on the panel on top and on whether a fight is running. The last case leaves the keys
 * aside and checks that buttons make their click sound.
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Service.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKeys.h"
#include "game/progression/QiangUI.h"
#include "game/screens/UiNavigator.h"

namespace qb::game {
namespace {
using namespace qb::engine;

class UiNavigatorTest : public citytest::City {
 protected:
  // The frame after the press lets the key take effect before the test looks at the result.
  void key(UiKey k) {
    h.engine().system<UiKeys>()->press(k);
    h.frames(1);
  }
  UiNavigator& nav() { return *h.engine().find("FocusCanvas")->getComponent<UiNavigator>(); }
};

TEST_F(UiNavigatorTest, ArrowsMoveTheFocusInsideTheTopPanelAndEnterPresses) {
  wall().Show();
  h.run(1.0);
  key(UiKey::Down);
  ASSERT_TRUE(nav().focus);
  // With no focus yet, the first arrow picks a starting button, and that must not be the one that
  // closes the panel.
  EXPECT_NE(nav().focus->gameObject().name(), "CloseButton");
  // Only the wall's own buttons are candidates.
  for (Button* b : nav().candidates())
    EXPECT_TRUE(b->gameObject().path().find("QiangUI") != std::string::npos)
        << b->gameObject().path();
  QiangUI& q = *wall().gameObject().getComponent<QiangUI>();
  // The focus is placed by hand so that the arrow has a known starting point.
  nav().focus = q.bgImage_fireButton;
  key(UiKey::Right);  // earth lies to the lower right of fire
  key(UiKey::Submit);
  EXPECT_EQ(q.curWxType, WxType::Earth);
  EXPECT_TRUE(h.engine().find("FocusCanvas/focus")->activeSelf());
}

// The wall is shown after the tip and so lies on top: Cancel closes the panel opened last, one for
// each press. Once the stack is empty, the same key brings up the question instead.
TEST_F(UiNavigatorTest, EscapeClosesTheTopPanelThenAsksBeforeQuitting) {
  tipPanel().Show();
  wall().Show();
  h.run(1.0);
  key(UiKey::Cancel);
  EXPECT_FALSE(wall().isShow);
  EXPECT_TRUE(tipPanel().isShow);
  key(UiKey::Cancel);
  EXPECT_TRUE(gd().openStack.empty());
  h.run(1.0);
  key(UiKey::Cancel);  // the city with nothing open: the question
  h.run(1.0);
  ASSERT_TRUE(tipPanel().isShow);
  // Asking is not quitting: the request is made only when OK is submitted.
  EXPECT_FALSE(h.engine().system<UiKeys>()->quitRequested());
  nav().focus = tip().button1;
  key(UiKey::Submit);
  EXPECT_TRUE(h.engine().system<UiKeys>()->quitRequested());
}

// The question before quitting has a Cancel beside OK, which only closes it.
TEST_F(UiNavigatorTest, TheQuitQuestionCanBeCancelled) {
  h.run(1.0);
  key(UiKey::Cancel);
  h.run(1.0);
  ASSERT_TRUE(tipPanel().isShow);
  ASSERT_TRUE(tip().adButton->gameObject().activeSelf());
  EXPECT_EQ(tip().adButton_text->text, "Cancel");
  nav().focus = tip().adButton;
  key(UiKey::Submit);
  h.run(1.0);
  EXPECT_FALSE(tipPanel().isShow);
  EXPECT_FALSE(h.engine().system<UiKeys>()->quitRequested());
}

TEST_F(UiNavigatorTest, InAFightTheArrowsAimAndLeaveTheFocusAlone) {
  h.startFight(1, 1);
  key(UiKey::Down);
  // No button gets the focus and the marker stays hidden, so a later Submit has nothing to press
  // by surprise.
  EXPECT_FALSE(nav().focus);
  EXPECT_FALSE(h.engine().find("FocusCanvas/focus")->activeSelf());
}

TEST_F(UiNavigatorTest, TheDiagnosticsKeyShowsAndHidesThePanel) {
  EXPECT_FALSE(h.world().debugPanel->activeSelf());
  key(UiKey::Debug);
  EXPECT_TRUE(h.world().debugPanel->activeSelf());
  key(UiKey::Debug);
  EXPECT_FALSE(h.world().debugPanel->activeSelf());
}

TEST_F(UiNavigatorTest, EveryButtonOfTheCityPanelsPlaysTheClick) {
  NullAudioBackend& mixer = Service<AudioBackend>::emplace<NullAudioBackend>();
  // With coins in hand the wall's upgrade press buys a level instead of opening the shortage
  // dialog.
  save().Money.set(1000000);
  h.world().debugPanel->setActive(true);
  for (GameObject* panel :
       {h.world().wallPanel.get(), h.world().tipPanel.get(), h.world().debugPanel.get()}) {
    std::vector<Button*> buttons;
    panel->getComponentsInChildren(buttons, true);
    ASSERT_FALSE(buttons.empty());
    for (Button* b : buttons) {
      if (b->gameObject().name() == "resetGameData") continue;  // a new game mid-loop
      // Each button as a player meets it: on its panel, shown.
      if (panel == h.world().tipPanel.get()) gd().Tip("tip", "ok");
      // Shown again for each button, because an earlier click in the loop, such as the one on the
      // close button, may have hidden the panel.
      if (panel == h.world().wallPanel.get()) wall().Show();
      h.run(1.0);
      // The mixer's count adds up over the whole loop, so a click is judged against the count just
      // before it.
      const size_t before = mixer.playCount("button");
      b->invokeClick();
      EXPECT_GT(mixer.playCount("button"), before) << b->gameObject().path();
    }
  }
}

}  // namespace
}  // namespace qb::game
