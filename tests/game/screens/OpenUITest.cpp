/*
 * Shows and hides panels in different orders and compares gd().openStack, isOpenWin and
 * currOpenWin with each panel's own flags. The stack changes at once with Show and Hide, while the
 * movement takes part of a second. Some tests therefore let every slide finish with settle(), and
 * others step in after 0.2 s, when a slide is still running. The last ones check the slide's end
 * positions and the close button.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CityFixture.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/OpenUI.h"

namespace qb::game {
namespace {
using namespace qb::engine;

// Three bare panels on the world's canvas.
class OpenUITest : public citytest::City {
 protected:
  // The City base is built first, so its world and canvas are ready here. The height of 300
  // returns in the slide positions expected further down.
  OpenUITest() {
    for (int i = 0; i < 3; ++i) {
      GameObject& o = ui::createUiObject("panel" + std::to_string(i), h.world().canvas.get());
      ui::rectOf(o).setSizeDelta({400, 300});
      panels.push_back(&o.addComponent<OpenUI>());
    }
  }
  // Gives the open panels as indices from the bottom of the stack to its top; entries for other
  // panels are left out.
  std::vector<int> stack() {
    std::vector<int> out;
    for (auto& r : gd().openStack)
      for (int i = 0; i < 3; ++i)
        if (r == panels[i]) out.push_back(i);
    return out;
  }
  void settle() { h.run(1.0); }
  std::vector<OpenUI*> panels;
};

TEST_F(OpenUITest, ShowAndHideKeepOneEntryPerPanel) {
  struct Step {
    char op;  // 's' show, 'h' hide
    int panel;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> stack;
  };
  // Showing a shown panel moves its entry to the top instead of adding another: 0, 1, 0 gives {1,
  // 0}. For the same reason one hide is enough after two shows.
  const Case cases[] = {
      {"hide the top of three", {{'s', 0}, {'s', 1}, {'s', 2}, {'h', 2}}, {0, 1}},
      {"hide the bottom of two", {{'s', 0}, {'s', 1}, {'h', 0}}, {1}},
      {"hide the middle of three", {{'s', 0}, {'s', 1}, {'s', 2}, {'h', 1}}, {0, 2}},
      {"show a shown panel again", {{'s', 0}, {'s', 1}, {'s', 0}}, {1, 0}},
      {"one hide after a double show", {{'s', 0}, {'s', 0}, {'h', 0}}, {}},
      {"hide a panel not on the stack", {{'s', 0}, {'h', 2}}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Step& s : c.steps) {
      if (s.op == 's')
        panels[s.panel]->Show();
      else
        panels[s.panel]->Hide();
      // Each slide ends before the next step, so these rows test the order alone; overlapping
      // slides have their own tests.
      settle();
    }
    EXPECT_EQ(stack(), c.stack);
    EXPECT_EQ(gd().isOpenWin, !c.stack.empty());
    // An empty stack has no last entry to compare with.
    if (!c.stack.empty()) {
      EXPECT_EQ(gd().currOpenWin, panels[c.stack.back()]);
    }
    for (int i = 0; i < 3; ++i) {
      const bool listed = std::find(c.stack.begin(), c.stack.end(), i) != c.stack.end();
      EXPECT_EQ(panels[i]->isShow, listed) << i;
      EXPECT_EQ(panels[i]->canvasGroup->blocksRaycasts, listed) << i;
    }
    // Hiding all three, hidden or not, gives the next row an empty stack to start from.
    for (OpenUI* p : panels) p->Hide();
    settle();
    ASSERT_TRUE(gd().openStack.empty());
  }
}

TEST_F(OpenUITest, AHideDuringTheSlideInRunsWhenTheSlideEnds) {
  OpenUI& p = *panels[0];
  p.Show();
  h.run(0.2);
  ASSERT_TRUE(p.isAnim);
  // The panel leaves the stack immediately, but its slide-out waits for the running slide-in.
  p.Hide();
  EXPECT_TRUE(gd().openStack.empty());
  EXPECT_FALSE(gd().isOpenWin);
  // Closed already: the rest of the slide-in takes no presses.
  EXPECT_FALSE(p.canvasGroup->interactable);
  EXPECT_FALSE(p.canvasGroup->blocksRaycasts);
  h.run(0.5);  // the slide-in ends; the slide-out starts
  EXPECT_TRUE(p.isAnim);
  EXPECT_FALSE(p.canvasGroup->interactable);
  h.run(0.8);
  EXPECT_FALSE(p.isAnim);
  EXPECT_EQ(p.canvasGroup->alpha, 0.0f);
  // A closed panel ends above the centre, not back below it where it came from.
  EXPECT_GT(ui::rectOf(p.gameObject()).anchoredPosition().y, 360.0f);
}

TEST_F(OpenUITest, AShowDuringTheSlideOutComesBackToTheCentre) {
  OpenUI& p = *panels[0];
  p.Show();
  settle();
  p.Hide();
  h.run(0.2);
  p.Show();
  // The entry is back at once, though the panel is still on its way out.
  EXPECT_EQ(stack(), std::vector<int>{0});
  h.run(1.5);
  EXPECT_TRUE(p.isOpen());
  EXPECT_EQ(p.canvasGroup->alpha, 1.0f);
  EXPECT_NEAR(ui::rectOf(p.gameObject()).anchoredPosition().y, 0.0f, 0.01f);
}

TEST_F(OpenUITest, AShowAfterAHideDuringTheSlideInEndsOpen) {
  OpenUI& p = *panels[0];
  p.Show();
  h.run(0.2);
  p.Hide();
  // The second Show cancels the hide that was waiting, so the slide-in ends with the panel open
  // and taking presses.
  p.Show();
  h.run(1.0);
  EXPECT_TRUE(p.isOpen());
  EXPECT_TRUE(p.canvasGroup->interactable);
  EXPECT_TRUE(p.canvasGroup->blocksRaycasts);
  EXPECT_EQ(stack(), std::vector<int>{0});
}

TEST_F(OpenUITest, SlidePositionsFollowTheScreenInReferenceUnits) {
  OpenUI& p = *panels[0];
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2560, 1440), glm::ivec2(1024, 768)}) {
    SCOPED_TRACE(size.x);
    Screen::setSize(size.x, size.y);
    p.Show();
    h.run(1.0);
    const float canvasH = ui::rectOf(*h.world().canvas).size().y;
    // Half the canvas plus half the panel's 300 puts the panel just past the edge: a canvas 720
    // high would give -510 below and 510 above.
    EXPECT_NEAR(p.pos0.y, -(canvasH + 300) / 2, 0.01f);
    EXPECT_NEAR(p.pos2.y, (canvasH + 300) / 2, 0.01f);
    // Centred on the screen whatever its size.
    const Rect r = ui::rectOf(p.gameObject()).screenRect();
    EXPECT_NEAR((r.min.x + r.max.x) / 2, size.x / 2.0f, 1.0f);
    EXPECT_NEAR((r.min.y + r.max.y) / 2, size.y / 2.0f, 1.0f);
    p.Hide();
    h.run(1.0);
  }
  // The screen size is shared state, so it is set back for whatever runs next.
  Screen::setSize(1280, 720);
}

TEST_F(OpenUITest, TheCloseButtonHidesItsPanel) {
  OpenUI& w = wall();
  ASSERT_TRUE(w.CloseButton);
  w.Show();
  settle();
  press(w.CloseButton);
  EXPECT_FALSE(w.isShow);
  EXPECT_TRUE(gd().openStack.empty());
}

}  // namespace
}  // namespace qb::game
