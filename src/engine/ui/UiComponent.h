#pragma once
// Base of the UI components. Each one records its kind in a table keyed by its address, so
// that tree walks (hit tests, draw lists) classify components by one lookup instead of a chain
// of dynamic_casts, which dominated their cost.
#include <cstdint>

#include "engine/core/Component.h"

namespace qb::engine {

class PointerHandler;

enum class UiKind : uint8_t {
  None,
  Image,
  Text,
  Button,
  CanvasGroup,
  ScrollRect,
  Joystick,
  Grid,
  InputField
};

class UiComponent : public Component {
 public:
  explicit UiComponent(UiKind kind);
  UiComponent(const UiComponent& o);
  ~UiComponent() override;
  UiKind uiKind() const { return kind_; }

 private:
  UiKind kind_;
};

namespace ui {
// The kind of any component: None for components that are not UI components.
UiKind kindOf(const Component* c);
// The pointer handler side of a Button, Joystick, ScrollRect or InputField, else nullptr.
PointerHandler* pointerHandlerOf(Component* c);
}  // namespace ui

}  // namespace qb::engine
