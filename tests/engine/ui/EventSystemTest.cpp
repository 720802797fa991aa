/*
 * Drives the UI event system with synthetic pointers and checks which button, if any, gets the
 * click and when a press counts as a tap on the scene. Buttons count their clicks in local
 * variables, and the fixture collects the taps that no UI element took. Positions of elements are
 * relative to the centre of their parent, while pointers use pixels with (640, 360) as the middle
 * of the screen, so each target point is worked out from the layout.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/EventSystem.h"
#include "support/UiFixture.h"

using namespace qb::engine;

namespace {
// Adds a record of unhandled taps to the shared fixture. The callback holds this, so it must not
// be called once the test object is gone.
class EventSystemTest : public uitest::UiTest {
 protected:
  EventSystemTest() {
    events->setUnhandledTap([this](glm::vec2 p) { taps.push_back(p); });
  }
  std::vector<glm::vec2> taps;
};
}  // namespace

// Two panels overlap in the middle of the screen; the later one is drawn on top.
TEST_F(EventSystemTest, TopmostHitTakesThePointerAndGroupsDecide) {
  int backClicks = 0, frontClicks = 0;
  GameObject& back = box("back", nullptr, {-100, 0}, {400, 300});
  button("backButton", &back, {50, 0}, {200, 100}, &backClicks);    // spans x 490..690 px
  GameObject& front = box("front", nullptr, {150, 0}, {300, 300});  // spans x 640..940 px
  button("frontButton", &front, {0, 100}, {100, 50}, &frontClicks);
  auto& group = front.addComponent<CanvasGroup>();

  // The back panel spans x 340..740. Thus 660 lies on the back button and under the front panel,
  // 500 on the back button alone, and 790 on the front button but beyond the back panel, which is
  // why a tap there reaches the scene once the front group stops blocking.
  const glm::vec2 overlap(660, 360), backOnly(500, 360), outside(50, 50), frontBtn(790, 460);
  struct Case {
    const char* what;
    bool blocks, interactable;
    glm::vec2 at;
    int back, front, taps;
  } cases[] = {
      {"front panel covers the back button", true, true, overlap, 0, 0, 0},
      {"uncovered part of the back button", true, true, backOnly, 1, 0, 0},
      {"front button", true, true, frontBtn, 0, 1, 0},
      {"nothing under the pointer: a scene tap", true, true, outside, 0, 0, 1},
      {"non-blocking group lets it through", false, true, overlap, 1, 0, 0},
      {"non-blocking group: its own button too", false, true, frontBtn, 0, 0, 1},
      {"non-interactable group still swallows", true, false, overlap, 0, 0, 0},
      {"non-interactable group: no click", true, false, frontBtn, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All the cases share one scene, so counters and taps start afresh each time.
    backClicks = frontClicks = 0;
    taps.clear();
    group.blocksRaycasts = c.blocks;
    group.interactable = c.interactable;
    click(c.at);
    EXPECT_EQ(backClicks, c.back);
    EXPECT_EQ(frontClicks, c.front);
    ASSERT_EQ(taps.size(), static_cast<size_t>(c.taps));
    if (c.taps) {
      EXPECT_EQ(taps[0], c.at);
    }
  }

  // Moving the back panel last puts it on top.
  group.blocksRaycasts = true;
  group.interactable = true;
  backClicks = 0;
  back.setAsLastSibling();
  click(overlap);
  EXPECT_EQ(backClicks, 1);
}

TEST_F(EventSystemTest, WhatCountsAsATarget) {
  int clicks = 0;
  button("b", nullptr, {0, 0}, {200, 200}, &clicks);
  GameObject& label = ui::createUiObject("label", &root());
  ui::rectOf(label).setSizeDelta({400, 400});
  auto& text = label.addComponent<Text>("hello");
  GameObject& cover = box("cover", nullptr, {0, 0}, {400, 400});
  auto& coverImg = *cover.getComponent<Image>();
  const glm::vec2 centre(640, 360);

  coverImg.raycastTarget = false;
  click(centre);  // a label and a non-target image lie over the button
  EXPECT_EQ(clicks, 1);
  // Asks for the hit directly, so that a click count that is right by chance does not hide a wrong
  // target.
  EXPECT_EQ(events->raycast(centre)->name(), "b");

  text.raycastTarget = true;
  click(centre);
  EXPECT_EQ(clicks, 1);
  text.raycastTarget = false;

  coverImg.raycastTarget = true;
  coverImg.setEnabled(false);  // disabled images neither draw nor catch
  click(centre);
  EXPECT_EQ(clicks, 2);
  coverImg.setEnabled(true);
  cover.setActive(false);
  click(centre);
  EXPECT_EQ(clicks, 3);

  // A canvas sorted above takes the point first, whatever the scene order.
  Canvas& overlay = ui::createCanvas("overlay");
  box("shield", &overlay.gameObject(), {0, 0}, {100, 100});
  // Raising the button's canvas to 5 puts it above the overlay, though the overlay was created
  // later; at 6 the overlay's shield wins again.
  canvas->sortOrder = 5;
  click(centre);
  EXPECT_EQ(clicks, 4);
  overlay.sortOrder = 6;
  click(centre);
  EXPECT_EQ(clicks, 4);
}

TEST_F(EventSystemTest, ClickIsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  Button& ba = button("a", nullptr, {-200, 0}, {100, 100}, &a);
  button("b", nullptr, {200, 0}, {100, 100}, &b);
  // 640 - 200 = 440 and 640 + 200 = 840 are the centres of the two buttons; y 700 is above both.
  const glm::vec2 pa(440, 360), pb(840, 360), away(640, 700);

  events->pointerDown(0, pa);
  frame();
  EXPECT_TRUE(ba.pressed());
  EXPECT_EQ(ba.tint(), ba.colors.pressed);
  events->pointerMove(0, away);
  events->pointerMove(0, pa);
  events->pointerUp(0, pa);  // wandered off and came back: still a click
  frame();
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(ba.pressed());

  events->pointerDown(0, pa);
  events->pointerUp(0, pb);  // released on another button
  frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  events->pointerDown(0, pa);
  events->pointerUp(0, away);  // released off any button; not a scene tap either
  frame();
  EXPECT_EQ(a, 1);
  EXPECT_TRUE(taps.empty());

  // Two fingers: each press clicks its own button.
  events->pointerDown(1, pa);
  // The fingers are released in the opposite order, so a single shared record of the pressed
  // button would mix them up.
  events->pointerDown(2, pb);
  events->pointerUp(2, pb);
  events->pointerUp(1, pa);
  frame();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);

  events->pointerDown(0, pa);
  // A cancelled pointer drops its press, although it never left the button.
  events->pointerCancel(0);
  frame();
  EXPECT_EQ(a, 2);
}

TEST_F(EventSystemTest, NonInteractableButtonDimsAndTakesNoClick) {
  int n = 0;
  Button& btn = button("b", nullptr, {0, 0}, {100, 100}, &n);
  const glm::vec2 c(640, 360);
  btn.interactable = false;
  EXPECT_EQ(btn.tint(), btn.colors.disabled);
  click(c);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(taps.empty());  // it still takes the pointer

  // Turned off between press and release: no click.
  btn.interactable = true;
  events->pointerDown(0, c);
  frame();
  // Whether the button is interactable is judged again at the release; the press alone does not
  // earn the click.
  btn.interactable = false;
  events->pointerUp(0, c);
  frame();
  EXPECT_EQ(n, 0);
  // A group above it dims it too.
  btn.interactable = true;
  root().addComponent<CanvasGroup>().interactable = false;
  EXPECT_FALSE(btn.isInteractable());
  EXPECT_EQ(btn.tint(), btn.colors.disabled);
}

TEST_F(EventSystemTest, AButtonThatOnlyLooksDisabledDimsAndStillClicks) {
  int n = 0;
  Button& btn = button("b", nullptr, {0, 0}, {100, 100}, &n);
  btn.looksDisabled = true;
  EXPECT_EQ(btn.tint(), btn.colors.disabled);
  click({640, 360});
  EXPECT_EQ(n, 1);
}

TEST_F(EventSystemTest, HandlersComeAndGoSafely) {
  int n = 0;
  Button& btn = button("b", nullptr, {0, 0}, {100, 100}, &n);
  const int second = btn.addOnClick([&n] { n += 10; });
  click({640, 360});
  // The first handler adds 1 and the second 10. After the second is removed, one more click makes
  // 12.
  EXPECT_EQ(n, 11);
  btn.removeOnClick(second);
  click({640, 360});
  EXPECT_EQ(n, 12);

  // A handler that destroys its own button mid-click.
  btn.addOnClick([&btn] { destroyImmediate(btn.gameObject()); });
  btn.addOnClick([&n] { ++n; });
  click({640, 360});
  // 12 + 1 from the first handler + 1 from the last: the handler that follows the destroying one
  // still runs, so the list being called must outlive the button.
  EXPECT_EQ(n, 14);
  EXPECT_EQ(root().childCount(), 0u);
  click({640, 360});
  // With the button gone, the same point now hits nothing and counts as a tap on the scene.
  ASSERT_EQ(taps.size(), 1u);
}

TEST_F(EventSystemTest, ScenePressThatDragsIsNoTap) {
  events->pointerDown(0, {100, 100});
  // A finger wobbles: 5 and 4 pixels, about 6.4 in all, still count as a tap, while the 200 pixels
  // of the second press do not.
  events->pointerUp(0, {105, 104});
  frame();
  EXPECT_EQ(taps.size(), 1u);
  events->pointerDown(0, {100, 100});
  events->pointerMove(0, {300, 100});
  events->pointerUp(0, {300, 100});
  frame();
  EXPECT_EQ(taps.size(), 1u);
}
