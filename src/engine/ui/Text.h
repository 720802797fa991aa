#pragma once
// A text label drawn inside its rect. fontSize is in the canvas's reference units (the drawn
// pixel size is fontSize times the canvas scale; UiDrawItem carries it). The renderer breaks
// lines at the rect's width when wrap is on, and places the block by alignment. Texts do not
// catch pointers unless raycastTarget is set, so a label never steals a press from what lies
// under its rect.
#include <string>

#include "engine/ui/Graphic.h"

namespace qb::engine {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// -1 left, 0 centre, 1 right; and -1 bottom, 0 middle, 1 top.
inline int horizontalOf(TextAlign a) { return static_cast<int>(a) % 3 - 1; }
inline int verticalOf(TextAlign a) { return 1 - static_cast<int>(a) / 3; }

class Text : public ComponentOf<Text, Graphic> {
 public:
  Text() : ComponentOf<Text, Graphic>(UiKind::Text) { raycastTarget = false; }
  explicit Text(std::string s) : Text() { text = std::move(s); }

  std::string text;
  float fontSize = 24.0f;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool italic = false;
  bool bold = false;
  bool wrap = true;
  // Shrinks (to 60 % at most) instead of running out of its box: names whose longest
  // translation runs wider than the label. A box one line high keeps the text on one line; a
  // taller one wraps at word breaks first and shrinks only for a word wider than the box.
  bool shrinkToFit = false;
};

}  // namespace qb::engine
