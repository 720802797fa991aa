/*
 * Turns the order of a grid object's children into cell positions. layout() counts the active
 * children that have a RectTransform, resizes the grid if asked to, then writes anchors, size and
 * position to those children and records what it read. needsLayout() compares that record with the
 * present state, and enabling the grid discards it, so the next check asks for a layout.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace qb::engine {

int GridLayout::columnCount() const {
  if (columns > 0) return columns;
  const RectTransform* rt = RectTransform::of(gameObject());
  if (!rt) return 1;
  const float inner = rt->size().x - padding.left - padding.right;
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // n columns take n cells and n - 1 gaps, so one extra spacing makes the division come out even:
  // 320 inside with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps
  // rounding from losing the last column.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)));
}

float GridLayout::heightFor(int n) const {
  const int cols = columnCount();
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = n <= 0 ? 0 : (n + cols - 1) / cols;
  const float body = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
  return padding.top + body + padding.bottom;
}

void GridLayout::layout() {
  RectTransform* self = RectTransform::of(gameObject());
  if (!self) return;
  int n = 0;
  for (auto& c : gameObject().children())
    if (c->activeSelf() && RectTransform::of(*c)) ++n;
  // Comes before rect() is read below, because a new height can move the top edge the cells hang
  // from.
  if (fitHeight) {
    const glm::vec2 s = self->size();
    if (std::abs(s.y - heightFor(n)) > 1e-4f) self->setSize({s.x, heightFor(n)});
  }
  const int cols = columnCount();
  // The children are tied to the top-left corner, so their local positions follow directly.
  const Rect own = self->rect();
  const glm::vec2 topLeft(own.min.x, own.max.y);
  int i = 0;
  for (auto& c : gameObject().children()) {
    if (!c->activeSelf()) continue;
    RectTransform* rt = RectTransform::of(*c);
    if (!rt) continue;
    const int col = i % cols;
    const int row = i / cols;
    ++i;
    const glm::vec2 corner(padding.left + col * (cellSize.x + spacing.x),
                           -(padding.top + row * (cellSize.y + spacing.y)));
    // With both anchors on one point, the size delta set next is the whole size.
    if (rt->anchorMin() != glm::vec2(0, 1) || rt->anchorMax() != glm::vec2(0, 1))
      rt->setAnchors({0, 1}, {0, 1});
    rt->setSizeDelta(cellSize);
    const glm::vec2 pv = rt->pivot();
    // A centred pivot in a 100 x 100 cell lands at (50, -50) from the cell's top-left corner.
    const glm::vec2 p = topLeft + corner + glm::vec2(pv.x, pv.y - 1.0f) * cellSize;
    const glm::vec3& lp = rt->localPosition();
    if (lp.x != p.x || lp.y != p.y) rt->setLocalPosition({p.x, p.y, lp.z});
  }
  // Read after the writes above, which move the stamp themselves.
  laidOutFor_ = inputs();
  laidOut_ = true;
}

GridLayout::Inputs GridLayout::inputs() const {
  const RectTransform* self = RectTransform::of(gameObject());
  return {gameObject().childStamp(),
          self ? self->rect() : Rect{},
          cellSize,
          spacing,
          columns,
          padding,
          fitHeight};
}

bool GridLayout::needsLayout() const { return !laidOut_ || !(inputs() == laidOutFor_); }

void GridLayout::onEnable() {
  laidOut_ = false;
  ui::addLive(this);
}
void GridLayout::onDisable() { ui::removeLive(this); }

}  // namespace qb::engine
