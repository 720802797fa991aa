#pragma once
// Places its active children in order into cells, left to right and then top to bottom,
// starting at the top-left corner inside the padding. Each child is tied to the grid's
// top-left corner and sized to cellSize; its pivot is kept. columns > 0 fixes the number of
// columns; 0 fits as many as the width allows (at least one). With fitHeight the grid sets its
// own height to the rows it needs (content of a ScrollRect). Canvas::refresh() runs layout()
// every frame when anything it reads has changed since the last one (children added, removed,
// reordered, toggled, moved or resized; the grid's own rect or settings); call it directly to
// read positions at once.
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/UiComponent.h"

namespace qb::engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const Padding&) const = default;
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
  // Whether the last layout() may no longer hold.
  bool needsLayout() const;

  void onEnable() override;
  void onDisable() override;

 private:
  // What the last layout() read.
  struct Inputs {
    uint64_t childStamp = 0;
    Rect rect;
    glm::vec2 cellSize{0}, spacing{0};
    int columns = 0;
    Padding padding;
    bool fitHeight = false;
    bool operator==(const Inputs&) const = default;
  };
  Inputs inputs() const;

  Inputs laidOutFor_;
  bool laidOut_ = false;
};

}  // namespace qb::engine
