#include <gtest/gtest.h>

#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDraw.h"
#include "support/UiFixture.h"

using namespace qb::engine;

namespace {
// A 300 x 200 view (x 490..790, y 260..460 px) over a one-column list of ten 100-unit rows.
class ScrollRectTest : public uitest::UiTest {
 protected:
  ScrollRectTest() {
    GameObject& v = box("view", nullptr, {0, 0}, {300, 200});
    scroll = &v.addComponent<ScrollRect>();
    GameObject& c = ui::createUiObject("Content", &v);
    auto& rt = ui::rectOf(c);
    rt.setAnchors({0, 1}, {1, 1});
    rt.setPivot({0.5f, 1});
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
    auto& grid = c.addComponent<GridLayout>();
    grid.cellSize = {300, 100};
    grid.columns = 1;
    grid.fitHeight = true;
    for (int i = 0; i < 10; ++i) button("row", &c, {0, 0}, {1, 1}, &clicks[i]);
    content = &rt;
    frame();
  }
  float offset() const { return content->anchoredPosition().y; }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int clicks[10] = {};
};
}  // namespace

TEST_F(ScrollRectTest, DragScrollsClampedAndTakesThePress) {
  EXPECT_FLOAT_EQ(content->size().y, 1000);
  click({640, 410});  // row 0
  EXPECT_EQ(clicks[0], 1);
  click({640, 280});  // row 1
  EXPECT_EQ(clicks[1], 1);
  // Rows below the view are clipped away: no hit there.
  EXPECT_EQ(events->raycast({640, 200}), nullptr);

  events->pointerDown(0, {640, 300});  // on row 1
  events->pointerMove(0, {640, 450});
  events->pointerUp(0, {640, 450});
  frame();
  EXPECT_NEAR(offset(), 150, 1e-3);
  EXPECT_EQ(clicks[1], 1);  // the drag took the press

  events->pointerDown(0, {640, 300});
  events->pointerMove(0, {640, 2000});
  events->pointerUp(0, {640, 2000});
  frame();
  EXPECT_NEAR(offset(), 800, 1e-3);  // bottom row at the bottom edge
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
  click({640, 280});
  EXPECT_EQ(clicks[9], 1);

  events->wheel({640, 360}, 3);
  frame();
  EXPECT_NEAR(offset(), 680, 1e-3);
  scroll->setVerticalNormalizedPosition(1);
  EXPECT_NEAR(offset(), 0, 1e-3);
  scroll->scrollBy(-50);
  EXPECT_NEAR(offset(), 0, 1e-3);
}

TEST_F(ScrollRectTest, CentreOnBringsARowToTheMiddleWithinTheClamp) {
  GameObject& list = content->gameObject();
  scroll->centreOn(*list.child(7));
  EXPECT_NEAR(offset(), 650, 1e-3);  // row 7's centre, 750 down, at the view's 100
  scroll->centreOn(*list.child(0));
  EXPECT_NEAR(offset(), 0, 1e-3);  // clamped at the top
  scroll->centreOn(*list.child(9));
  EXPECT_NEAR(offset(), 800, 1e-3);  // and at the bottom
}

TEST_F(ScrollRectTest, ContentIsDrawnClippedToTheView) {
  std::vector<UiDrawItem> items;
  ui::collectDrawList(*canvas, items);
  // The view itself, then only the rows that reach into it (0 and 1).
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FALSE(items[0].clipped);
  for (int i = 1; i < 3; ++i) {
    EXPECT_TRUE(items[i].clipped);
    EXPECT_EQ(items[i].clip, ui::rectOf(scroll->gameObject()).screenRect());
  }
  // Shrinking the list below the view's height pins it to the top.
  for (int i = 2; i < 10; ++i) content->gameObject().child(i)->setActive(false);
  scroll->scrollBy(100);
  frame();
  EXPECT_NEAR(offset(), 0, 1e-3);
}
