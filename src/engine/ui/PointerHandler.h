#pragma once
// What the EventSystem tells the UI components that take pointers (Button, Joystick,
// ScrollRect). A press goes to the nearest press handler at or above the element hit; a drag
// to the nearest drag handler. Handlers that drag from the press on (the joystick) get every
// move at once; others (scroll views) start once the pointer has moved past the drag
// threshold, which takes the press away from the press handler (no click).
#include <glm/vec2.hpp>

namespace qb::engine {

struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0};       // screen pixels
  glm::vec2 pressPosition{0};  // where this pointer went down
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool handlesPress() const { return false; }
  virtual bool handlesDrag() const { return false; }
  virtual bool dragsFromPress() const { return false; }
  // Whether it reacts now (enabled, its own flag, its groups); the pointer is taken either way.
  virtual bool acceptsPointer() const = 0;

  virtual void pointerDown(const PointerEvent&) {}
  // releasedOver: the pointer came up over this same handler.
  virtual void pointerUp(const PointerEvent&, bool releasedOver) { (void)releasedOver; }
  // The press ends without a release: a drag took it, the pointer was cancelled.
  virtual void pointerCancel(const PointerEvent&) {}
  virtual void beginDrag(const PointerEvent&) {}
  virtual void drag(const PointerEvent&) {}
  virtual void endDrag(const PointerEvent&) {}
  // Mouse wheel; lines > 0 is the wheel turned away from the user.
  virtual bool handlesWheel() const { return false; }
  virtual void wheel(const PointerEvent&, float lines) { (void)lines; }
};

}  // namespace qb::engine
