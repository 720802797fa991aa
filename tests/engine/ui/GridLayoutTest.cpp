/*
 * Checks where a grid puts its children and when it places them again. The first test calls
 * layout() directly and compares screen rectangles with hand-computed cells, then lets a frame
 * place a late child. The second makes one change at a time, lets the canvas run its frames, and
 * then calls layout() itself: if that still moves something, the canvas missed the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/GridLayout.h"
#include "support/UiFixture.h"

using namespace qb::engine;

namespace {
class GridLayoutTest : public uitest::UiTest {};
}  // namespace

TEST_F(GridLayoutTest, PlacesActiveChildrenInRows) {
  // 400 x 300 units with its top-left corner at (440, 510) px.
  GameObject& g = box("grid", nullptr, {0, 0}, {400, 300});
  auto& grid = g.addComponent<GridLayout>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 5};
  grid.columns = 3;
  // By the checks below, the first value moves the cells right and the third moves them down.
  grid.padding = {7, 0, 3, 0};
  std::vector<GameObject*> kids;
  for (int i = 0; i < 5; ++i) kids.push_back(&box("cell", &g, {0, 0}, {20, 20}));
  ui::rectOf(*kids[4]).setPivot({0, 0});  // pivots are kept
  kids[1]->setActive(false);              // and inactive children skipped
  grid.layout();

  const glm::vec2 topLeft(440, 510);
  struct Want {
    // Skipping child 1 moves the later ones up a slot, so child 4 is fourth: column 0, row 1. Its
    // left edge is 440 + 7 = 447 and its top is 510 - 3 - 55 = 452.
    int child, col, row;
  } wants[] = {{0, 0, 0}, {2, 1, 0}, {3, 2, 0}, {4, 0, 1}};
  for (auto& w : wants) {
    const Rect r = ui::rectOf(*kids[w.child]).screenRect();
    SCOPED_TRACE(w.child);
    EXPECT_NEAR(r.min.x, topLeft.x + 7 + w.col * 110, 1e-3);
    EXPECT_NEAR(r.max.y, topLeft.y - 3 - w.row * 55, 1e-3);
    EXPECT_NEAR(r.width(), 100, 1e-3);
    EXPECT_NEAR(r.height(), 50, 1e-3);
  }

  // Free column count: as many 100-unit cells as fit in 400 - 7 with 10 between them.
  grid.columns = 0;
  EXPECT_EQ(grid.columnCount(), 3);
  grid.padding = {};
  EXPECT_EQ(grid.columnCount(), 3);  // 4 cells need 430
  grid.spacing = {0, 0};
  // Without spacing, four cells need exactly 400, so an exact fit counts.
  EXPECT_EQ(grid.columnCount(), 4);
  // Five children in four columns take two rows of 50.
  EXPECT_FLOAT_EQ(grid.heightFor(5), 100);
  EXPECT_FLOAT_EQ(grid.heightFor(0), 0);

  // The canvas runs the layout each frame: a new child lands in the next cell.
  GameObject& late = box("late", &g, {0, 0}, {1, 1});
  // Four active children fill the first row, so the late one starts the second.
  frame();
  const Rect r = ui::rectOf(late).screenRect();
  EXPECT_NEAR(r.min.x, topLeft.x + 0, 1e-3);
  EXPECT_NEAR(r.max.y, topLeft.y - 50, 1e-3);
}

TEST_F(GridLayoutTest, LaysOutAgainWhenWhatItReadsChanges) {
  // Each change must reach the canvas's layout; a direct layout() afterwards must find
  // nothing left to move.
  struct Case {
    const char* name;
    std::function<void(GameObject& grid, std::vector<Ref<GameObject>>& kids)> change;
  };
  auto self = [](GameObject& g) -> GridLayout& { return *g.getComponent<GridLayout>(); };
  const Case cases[] = {
      {"child added",
       [&](GameObject& g, auto& k) {
         // Added to kids as well, so that placed() covers the new child.
         k.push_back(box("late", &g, {0, 0}, {5, 5}));
       }},
      {"child removed", [](GameObject&, auto& k) { destroy(*k[0]); }},
      {"child resized",
       [](GameObject&, auto& k) {
         ui::rectOf(*k[2]).setSizeDelta({7, 7});
       }},
      {"child moved",
       [](GameObject&, auto& k) {
         ui::rectOf(*k[1]).setAnchoredPosition({3, 3});
       }},
      {"child pivot",
       [](GameObject&, auto& k) {
         ui::rectOf(*k[1]).setPivot({0, 0});
       }},
      {"child hidden", [](GameObject&, auto& k) { k[0]->setActive(false); }},
      {"child reordered", [](GameObject&, auto& k) { k[3]->setAsFirstSibling(); }},
      {"grid resized",
       [](GameObject& g, auto&) {
         ui::rectOf(g).setSizeDelta({-600, 0});
       }},
      {"grid setting",
       [&](GameObject& g, auto&) {
         self(g).spacing = {9, 9};
       }},
      {"canvas resized", [](GameObject&, auto&) { Screen::setSize(1280, 360); }},
      {"child changed while the grid was off",
       [](GameObject& g, auto& k) {
         g.setActive(false);
         k[0]->setActive(false);
         g.setActive(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One case shrinks the screen, so each starts by restoring it.
    Screen::setSize(1280, 720);
    GameObject& g = ui::createUiObject("grid", &root());
    ui::rectOf(g).setAnchors({0, 0}, {1, 1});  // follows the canvas
    ui::rectOf(g).setSizeDelta({0, 0});
    auto& grid = g.addComponent<GridLayout>();
    grid.cellSize = {100, 50};
    grid.spacing = {4, 2};
    std::vector<Ref<GameObject>> kids;
    for (int i = 0; i < 14; ++i) kids.push_back(box("cell", &g, {0, 0}, {20, 20}));
    frame();

    auto placed = [&] {
      std::vector<glm::vec4> out;
      for (auto& k : kids) {
        // A removed child's reference tests false and must not be dereferenced.
        if (!k || !k->activeSelf()) continue;
        const Rect r = ui::rectOf(*k).screenRect();
        out.emplace_back(r.min, r.max);
      }
      return out;
    };
    c.change(g, kids);
    // Taken after the change but before a frame. A hidden child is already absent here, so the
    // lists can differ only if its siblings move.
    const auto stale = placed();
    frame();
    frame();
    const auto byCanvas = placed();
    grid.layout();
    EXPECT_EQ(byCanvas, placed());
    EXPECT_NE(byCanvas, stale);  // the change does call for new places
    // Leaves the root without this grid before the next case builds its own.
    destroy(g);
    frame();
  }
}
