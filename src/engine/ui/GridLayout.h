#pragma once
// Places its active children in order into cells, left to right and then top to bottom,
// starting at the top-left corner inside the padding. Each child is tied to the grid's
// top-left corner and sized to cellSize; its pivot is kept. columns > 0 fixes the number of
// columns; 0 fits as many as the width allows (at least one). With fitHeight the grid sets its
// own height to the rows it needs (content of a ScrollRect). Canvas::refresh() runs layout()
// every frame; call it directly to read positions at once.
#include <glm/vec2.hpp>

#include "engine/ui/UiComponent.h"

namespace qb::engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout : public ComponentOf<GridLayout, UiComponent> {
 public:
  GridLayout() : ComponentOf<GridLayout, UiComponent>(UiKind::Grid) {}
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  int columns = 0;
  Padding padding;
  bool fitHeight = false;

  // Columns in use for the current width.
  int columnCount() const;
  // The height the rows of n children need, padding included.
  float heightFor(int n) const;
  void layout();

  void onEnable() override;
  void onDisable() override;
};

}  // namespace qb::engine
