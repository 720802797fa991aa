#pragma once
// The transform of a UI object: a rectangle placed against its parent's rectangle.
//   anchorMin/anchorMax  corners of the parent rect, normalised (0,0 bottom-left, 1,1 top-right),
//                        to which this rect's corners are tied; equal anchors tie a point
//   pivot                normalised point of this rect that its position refers to and that it
//                        rotates and scales about
//   anchoredPosition     the pivot's offset from the anchor reference point (the anchors' point
//                        that lines up with the pivot), in the parent's local units
//   sizeDelta            size minus the anchors' span of the parent; with equal anchors, the size
// The local position (the base Transform's) is the stored value; anchoredPosition is derived
// from it, so world moves (setPosition in screen pixels) and tweens of either kind agree. When
// a rect's size changes its children keep their anchoredPosition, as anchors promise.
// Units: a UI object's world space is screen pixels (origin bottom-left, y up), because the
// canvas root sits at the screen centre scaled by the canvas scale (see Canvas.h).
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace qb::engine {

class RectTransform : public Transform {
 public:
  explicit RectTransform(GameObject& owner) : Transform(owner) { tellsParent_ = true; }
  std::unique_ptr<Transform> cloneFor(GameObject& owner) const override;

  // The RectTransform of an object, or nullptr when it has a plain Transform.
  static RectTransform* of(const GameObject& obj);

  const glm::vec2& anchorMin() const { return anchorMin_; }
  const glm::vec2& anchorMax() const { return anchorMax_; }
  const glm::vec2& pivot() const { return pivot_; }
  const glm::vec2& sizeDelta() const { return sizeDelta_; }
  // These keep anchoredPosition and sizeDelta as they are (the rect may move or resize).
  void setAnchorMin(const glm::vec2& a);
  void setAnchorMax(const glm::vec2& a);
  void setAnchors(const glm::vec2& min, const glm::vec2& max);
  void setPivot(const glm::vec2& p);
  void setSizeDelta(const glm::vec2& d);

  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(const glm::vec2& p);

  // The size in local units (sizeDelta plus the anchors' span of the parent's size).
  glm::vec2 size() const;
  // Sets sizeDelta so that size() becomes s.
  void setSize(const glm::vec2& s);
  // This rect in its own local space: min = -pivot * size.
  Rect rect() const;
  // The same for a given parent size (tree walks that carry sizes down use these).
  glm::vec2 sizeFor(const glm::vec2& parentSize) const {
    return sizeDelta_ + parentSize * (anchorMax_ - anchorMin_);
  }
  Rect rectFor(const glm::vec2& parentSize) const {
    const glm::vec2 s = sizeFor(parentSize);
    return {-pivot_ * s, (1.0f - pivot_) * s};
  }

  // The four corners in screen pixels, counter-clockwise from the bottom-left corner of the
  // local rect: bottom-left, bottom-right, top-right, top-left (rotation and scale applied).
  std::array<glm::vec2, 4> screenCorners() const;
  // Axis-aligned bounds of the corners, screen pixels.
  Rect screenRect() const;
  // Whether a screen point lies inside the rect (exact under rotation).
  bool containsScreenPoint(const glm::vec2& px) const;
  // A screen point in this rect's local space.
  glm::vec2 screenToLocal(const glm::vec2& px) const;

 private:
  RectTransform* parentRect() const;
  // The anchor reference point in the parent's local space.
  glm::vec2 anchorReference() const;
  // Runs a change of this rect's size so that children keep their anchored positions.
  template <class F>
  void resizeKeepingChildren(F&& change);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
};

class GameObject;

namespace ui {

// Geometry under a local-to-world (= screen) matrix: a local rect's corners (bottom-left,
// bottom-right, top-right, top-left), their bounds, and a screen point in local space.
std::array<glm::vec2, 4> cornersOf(const glm::mat4& localToWorld, const Rect& local);
Rect boundsOf(const std::array<glm::vec2, 4>& corners);
glm::vec2 screenToLocal(const glm::mat4& localToWorld, const glm::vec2& px);

// A new live UI object (RectTransform in place) under parent, in the current engine.
GameObject& createUiObject(std::string name, GameObject* parent = nullptr);
// The RectTransform of a UI object; asserts that it has one.
RectTransform& rectOf(const GameObject& obj);

}  // namespace ui
}  // namespace qb::engine
