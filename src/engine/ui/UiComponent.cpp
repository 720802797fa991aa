#include "engine/ui/UiComponent.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace qb::engine {

namespace {
// Never destroyed, so components that outlive static destruction can still leave it.
std::unordered_map<const Component*, UiKind>& kinds() {
  static auto* table = new std::unordered_map<const Component*, UiKind>();
  return *table;
}
}  // namespace

UiComponent::UiComponent(UiKind kind) : kind_(kind) { kinds()[this] = kind; }
UiComponent::UiComponent(const UiComponent& o) : Component(o), kind_(o.kind_) {
  kinds()[this] = kind_;
}
UiComponent::~UiComponent() { kinds().erase(this); }

namespace ui {

UiKind kindOf(const Component* c) {
  // The concrete UI types by their type_info's address first (one vtable read, no string
  // compares); the table answers for everything else, and wherever type_info is duplicated.
  const std::type_info* ti = &typeid(*c);
  if (ti == &typeid(Image)) return UiKind::Image;
  if (ti == &typeid(Text)) return UiKind::Text;
  if (ti == &typeid(Button)) return UiKind::Button;
  if (ti == &typeid(CanvasGroup)) return UiKind::CanvasGroup;
  auto& t = kinds();
  auto it = t.find(c);
  return it == t.end() ? UiKind::None : it->second;
}

PointerHandler* pointerHandlerOf(Component* c) {
  switch (kindOf(c)) {
    case UiKind::Button:
      return static_cast<Button*>(c);
    case UiKind::Joystick:
      return static_cast<Joystick*>(c);
    case UiKind::ScrollRect:
      return static_cast<ScrollRect*>(c);
    case UiKind::InputField:
      return static_cast<InputField*>(c);
    default:
      return nullptr;
  }
}

}  // namespace ui
}  // namespace qb::engine
