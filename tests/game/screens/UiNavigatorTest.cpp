#include <gtest/gtest.h>

#include "CityFixture.h"
#include "engine/ui/UiKeys.h"
#include "game/battle/QiangUI.h"
#include "game/screens/UiNavigator.h"

namespace qb::game {
namespace {
using namespace qb::engine;

class Keys : public citytest::City {
 protected:
  void key(UiKey k) {
    h.engine().system<UiKeys>()->press(k);
    h.frames(1);
  }
  UiNavigator& nav() { return *h.engine().find("FocusCanvas")->getComponent<UiNavigator>(); }
};

TEST_F(Keys, ArrowsMoveTheFocusInsideTheTopPanelAndEnterPresses) {
  wall().Show();
  h.run(1.0);
  key(UiKey::Down);
  ASSERT_TRUE(nav().focus);
  // Only the wall's own buttons are candidates.
  for (Button* b : nav().candidates())
    EXPECT_TRUE(b->gameObject().path().find("QiangUI") != std::string::npos)
        << b->gameObject().path();
  QiangUI& q = *wall().gameObject().getComponent<QiangUI>();
  nav().focus = q.bgImage_fireButton;
  key(UiKey::Right);  // earth lies to the lower right of fire
  key(UiKey::Submit);
  EXPECT_EQ(q.curWxType, WxType::Earth);
  EXPECT_TRUE(h.engine().find("FocusCanvas/focus")->activeSelf());
}

TEST_F(Keys, EscapeClosesTheTopPanelThenAsksBeforeQuitting) {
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
  EXPECT_FALSE(h.engine().system<UiKeys>()->quitRequested());
  nav().focus = tip().button1;
  key(UiKey::Submit);
  EXPECT_TRUE(h.engine().system<UiKeys>()->quitRequested());
}

TEST_F(Keys, TheDiagnosticsKeyShowsAndHidesThePanel) {
  EXPECT_FALSE(h.world().debugPanel->activeSelf());
  key(UiKey::Debug);
  EXPECT_TRUE(h.world().debugPanel->activeSelf());
  key(UiKey::Debug);
  EXPECT_FALSE(h.world().debugPanel->activeSelf());
}

}  // namespace
}  // namespace qb::game
