#pragma once
// The UI as the renderer sees it: one flat list per canvas, in draw order (first drawn first).
//   std::vector<UiDrawItem> items;
//   for (Canvas* c : ui::canvasesInOrder(engine)) ui::collectDrawList(*c, items);  // appends
// collectDrawList refreshes the canvas first (screen size, grids, scroll clamps). An item is
// one enabled Image or Text of an active object, in hierarchy order (an object before its
// children, siblings in order; Image and Text on one object in component order). Left out:
// items whose final alpha is 0, empty fills, empty texts, and items clipped away entirely.
// Geometry is in screen pixels (origin bottom-left, y up):
//   corners   the element's rect: bottom-left, bottom-right, top-right, top-left of its own
//             local rect, with rotation and scale applied (draw the quad through these; a
//             horizontal fill runs from corners[0] towards corners[1], a vertical one towards
//             corners[3])
//   bounds    their axis-aligned bounds
//   size      width and height along the element's own axes, in pixels
//   rotation  degrees counter-clockwise about the screen normal
//   scale     pixels per local unit along y (font sizes: Text::fontSize * scale = fontPixels)
// color is the graphic's colour times the tints of the Buttons on it and above it, with alpha
// times the CanvasGroup alphas above it. When clipped, only the part inside clip (the
// intersection of the enclosing ScrollRect viewports) is to be drawn.
// image/text point into the scene and stay valid until the scene next changes (the render
// phase is the place to use them): read picture, fill settings, string, alignment, italic.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/ui/Rect.h"

namespace qb::engine {

class Canvas;
class Engine;
class GameObject;
class Image;
class Text;

struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const GameObject* object = nullptr;
  const Image* image = nullptr;
  const Text* text = nullptr;
  std::array<glm::vec2, 4> corners{};
  Rect bounds;
  glm::vec2 size{0};
  float rotation = 0;
  float scale = 1;
  glm::vec4 color{1};
  bool clipped = false;
  Rect clip;
  float fontPixels() const;
};

namespace ui {
std::vector<Canvas*> canvasesInOrder(const Engine& engine);
void collectDrawList(Canvas& canvas, std::vector<UiDrawItem>& out);
}  // namespace ui

}  // namespace qb::engine
