#pragma once
// A vertical scroll view. Its own rect is the viewport: descendants are drawn clipped to it and
// only hit inside it. The content is the child named "Content", else the first child; dragging
// anywhere on the view (after the drag threshold, so buttons in the list still click on a
// plain tap) moves the content up and down, clamped so that it never leaves a gap at the top
// or bottom; content shorter than the viewport stays at the top. The mouse wheel scrolls by
// wheelStep local units per line.
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiComponent.h"

namespace qb::engine {

class GameObject;
class RectTransform;

class ScrollRect : public ComponentOf<ScrollRect, UiComponent>, public PointerHandler {
 public:
  ScrollRect() : ComponentOf<ScrollRect, UiComponent>(UiKind::ScrollRect) {}
  ScrollRect(const ScrollRect& o)
      : ComponentOf<ScrollRect, UiComponent>(o),
        PointerHandler(),
        interactable(o.interactable),
        wheelStep(o.wheelStep) {}

  bool interactable = true;
  float wheelStep = 40.0f;

  RectTransform* content() const;
  // Moves the content by dy local units (positive: up, showing what lies further down), clamped.
  void scrollBy(float dy);
  // Scrolls so that a descendant's centre comes as near the view's centre as the clamp allows.
  void centreOn(const GameObject& item);
  void clamp();
  // 1 with the content's top at the viewport's top, 0 with its bottom at the bottom.
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float v);

  bool handlesDrag() const override { return true; }
  bool handlesWheel() const override { return true; }
  bool acceptsPointer() const override;
  void beginDrag(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;
  void wheel(const PointerEvent& e, float lines) override;

  void onEnable() override;
  void onDisable() override;

 private:
  // The content's vertical extent in this view's local space, and the view's own.
  bool extents(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const;

  float dragStartY_ = 0;
};

}  // namespace qb::engine
