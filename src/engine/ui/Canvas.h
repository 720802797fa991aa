#pragma once
// The root of a UI tree. It lays its object out over the whole screen: the root's RectTransform
// sits at the screen centre with the canvas scale as its local scale and the screen size in
// reference units as its size, so every UI object's world space is screen pixels and its world
// scale is the canvas scale.
// Scaling rule (default Shrink): scale = min(screenW / 1280, screenH / 720), i.e. the
// 1280 x 720 reference rectangle always fits on the screen whole; on screens wider than 16:9
// this is the same as matching the height, on narrower (taller) ones it matches the width.
// MatchHeight and MatchWidth are there for canvases that want them.
// refresh() follows screen size changes (children keep their anchored positions) and runs the
// canvas's GridLayouts and ScrollRect clamps; the EventSystem calls it before it dispatches and
// ui::collectDrawList before it walks, so neither code nor tests usually need to.
// A canvas belongs on a root object made with ui::createUiObject (or ui::createCanvas).
// Canvases draw and take pointers in order of sortOrder, then of their root's order in the
// scene; later ones are on top.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Component.h"

namespace qb::engine {

class GameObject;
class RectTransform;

enum class CanvasScaling { Shrink, MatchHeight, MatchWidth };

class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};

  glm::vec2 referenceSize = kReferenceSize;
  CanvasScaling scaling = CanvasScaling::Shrink;
  int sortOrder = 0;

  // Screen pixels per reference unit for the current screen size.
  float scaleFactor() const;
  // The canvas an object is drawn on: the nearest Canvas on it or above it, or nullptr.
  static Canvas* of(const GameObject& obj);

  void refresh();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  glm::ivec2 laidOutFor_{0, 0};
};

namespace ui {
// A root UI object with a Canvas, laid out for the current screen.
Canvas& createCanvas(std::string name = "Canvas");
}  // namespace ui

}  // namespace qb::engine
