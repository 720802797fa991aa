/*
 * Keeps two inputs, the pointer that holds the stick and the external one, and lets value() choose
 * between them. Pointer events only store state through follow(); tick() moves the handle and
 * calls the handlers, so several moves in a frame give one report.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace qb::engine {

namespace {
glm::vec2 clampUnit(const glm::vec2& v) {
  const float len = glm::length(v);
  // Dividing only above length 1 keeps partial deflections and avoids dividing a zero vector by
  // zero.
  return len > 1.0f ? v / len : v;
}
}  // namespace

// A held pointer wins even when it rests at the centre with value 0.
glm::vec2 Joystick::value() const { return pointerId_ >= 0 ? pointerValue_ : external_; }

bool Joystick::held() const { return pointerId_ >= 0 || external_ != glm::vec2(0); }

float Joystick::effectiveRadius() const {
  if (radius > 0) return radius;
  const RectTransform* rt = RectTransform::of(gameObject());
  if (!rt) return 1.0f;
  const glm::vec2 s = rt->size();
  return std::max(1e-3f, 0.5f * std::min(s.x, s.y));
}

void Joystick::setExternalInput(const glm::vec2& v) {
  external_ = clampUnit(v);
  if (glm::length(external_) < deadZone) external_ = glm::vec2(0);
}

int Joystick::addOnValue(Handler h) {
  handlers_.emplace_back(nextId_, std::move(h));
  return nextId_++;
}

void Joystick::removeOnValue(int id) {
  std::erase_if(handlers_, [id](auto& p) { return p.first == id; });
}

void Joystick::report(const glm::vec2& v) {
  // Iterates over a copy, since a handler may add or remove handlers.
  auto list = handlers_;
  for (auto& [id, h] : list)
    if (h) h(v);
}

void Joystick::tick() {
  // Lets go if the stick stopped accepting pointers during the press; later drags then fail the id
  // check in drag().
  if (pointerId_ >= 0 && !acceptsPointer()) {
    pointerId_ = -1;
    pointerValue_ = glm::vec2(0);
  }
  // Runs when not held too, which brings the handle back to the centre.
  placeHandle();
  if (held()) {
    reportedHeld_ = true;
    report(value());
  } else if (reportedHeld_) {
    // Clearing the flag makes the closing zero a single report.
    reportedHeld_ = false;
    report(glm::vec2(0));
  }
}

bool Joystick::acceptsPointer() const {
  return isActiveAndEnabled() && ui::groupsInteractable(gameObject());
}

void Joystick::follow(const glm::vec2& px) {
  const RectTransform* rt = RectTransform::of(gameObject());
  if (!rt) return;
  const glm::vec2 local = rt->screenToLocal(px) - rt->rect().center();
  // With radius 50, an offset of (30, 0) gives 0.6 and (80, 0) is clamped from 1.6 to 1.
  glm::vec2 v = clampUnit(local / effectiveRadius());
  if (glm::length(v) < deadZone) v = glm::vec2(0);
  pointerValue_ = v;
}

void Joystick::pointerDown(const PointerEvent& e) {
  if (pointerId_ >= 0) return;  // one finger at a time
  pointerId_ = e.pointerId;
  follow(e.position);
}

void Joystick::drag(const PointerEvent& e) {
  if (e.pointerId == pointerId_) follow(e.position);
}

void Joystick::pointerUp(const PointerEvent& e, bool) { pointerCancel(e); }

void Joystick::pointerCancel(const PointerEvent& e) {
  if (e.pointerId != pointerId_) return;
  pointerId_ = -1;
  pointerValue_ = glm::vec2(0);
}

void Joystick::placeHandle() {
  GameObject* h = gameObject().find("Handle");
  RectTransform* hr = h ? RectTransform::of(*h) : nullptr;
  if (hr) hr->setAnchoredPosition(value() * effectiveRadius());
}

void Joystick::onEnable() { ui::addLive(this); }

void Joystick::onDisable() {
  ui::removeLive(this);
  // Resets without reporting: with reportedHeld_ cleared as well, no closing zero follows, even
  // after the stick is enabled again.
  pointerId_ = -1;
  pointerValue_ = glm::vec2(0);
  external_ = glm::vec2(0);
  reportedHeld_ = false;
  placeHandle();
}

}  // namespace qb::engine
