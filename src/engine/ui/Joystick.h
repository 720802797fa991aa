#pragma once
// An on-screen stick. A press on its rect takes it; dragging moves the value, the offset from
// the rect's centre over the radius, kept inside the unit circle (x right, y up). While held
// it reports its value to the onValue handlers once every frame, in the input phase (so the
// handlers see this frame's Time::deltaTime); on release the value returns to 0 and is
// reported once more as (0, 0). Keys and a gamepad stick feed it through setExternalInput,
// which holds the stick while non-zero; a pointer on the stick wins over it.
// A child named "Handle", if present, is moved to show the value (value * radius).
#include <functional>
#include <glm/vec2.hpp>
#include <utility>
#include <vector>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiComponent.h"

namespace qb::engine {

class Joystick : public ComponentOf<Joystick, UiComponent>, public PointerHandler {
 public:
  Joystick() : ComponentOf<Joystick, UiComponent>(UiKind::Joystick) {}
  Joystick(const Joystick& o)
      : ComponentOf<Joystick, UiComponent>(o),
        PointerHandler(),
        radius(o.radius),
        deadZone(o.deadZone) {}

  // In the joystick's local units; 0 means half of the smaller side of its rect.
  float radius = 0.0f;
  // Deflections shorter than this (0..1) read as 0.
  float deadZone = 0.0f;

  glm::vec2 value() const;
  bool held() const;
  bool heldByPointer() const { return pointerId_ >= 0; }
  float effectiveRadius() const;

  // Clamped to the unit circle; stays until changed.
  void setExternalInput(const glm::vec2& v);
  const glm::vec2& externalInput() const { return external_; }

  using Handler = std::function<void(glm::vec2)>;
  int addOnValue(Handler h);
  void removeOnValue(int id);

  // Called by the EventSystem once per frame after the pointer events.
  void tick();

  bool handlesPress() const override { return true; }
  bool handlesDrag() const override { return true; }
  bool dragsFromPress() const override { return true; }
  bool acceptsPointer() const override;
  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e, bool releasedOver) override;
  void pointerCancel(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;

  void onEnable() override;
  void onDisable() override;

 private:
  void follow(const glm::vec2& screenPx);
  void report(const glm::vec2& v);
  void placeHandle();

  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
  int pointerId_ = -1;
  glm::vec2 pointerValue_{0};
  glm::vec2 external_{0};
  bool reportedHeld_ = false;
};

}  // namespace qb::engine
