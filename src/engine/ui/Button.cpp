/*
 * Turns pointer events into clicks: a press records its pointer's id, and the release of that same
 * pointer over an interactable button runs the handlers.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace qb::engine {

bool Button::isInteractable() const {
  return interactable && isActiveAndEnabled() && ui::groupsInteractable(gameObject());
}

glm::vec4 Button::tint() const {
  // looksDisabled changes only the colour: pointerUp() does not test it, so clicks still run.
  if (!isInteractable() || looksDisabled) return colors.disabled;
  return pressed() ? colors.pressed : colors.normal;
}

int Button::addOnClick(Handler h) {
  handlers_.emplace_back(nextId_, std::move(h));
  return nextId_++;
}

void Button::removeOnClick(int id) {
  std::erase_if(handlers_, [id](auto& p) { return p.first == id; });
}

void Button::invokeClick() {
  // A handler may add or remove handlers, or destroy this button: run a copy.
  auto list = handlers_;
  for (auto& [id, h] : list)
    if (h) h();
}

void Button::pointerDown(const PointerEvent& e) {
  // The first pointer keeps the press; a second one is ignored until pressedBy_ is -1 again.
  if (pressedBy_ < 0) pressedBy_ = e.pointerId;
}

void Button::pointerUp(const PointerEvent& e, bool releasedOver) {
  if (pressedBy_ != e.pointerId) return;
  pressedBy_ = -1;
  // Comes last, with the press already cleared, because a handler may destroy this button.
  if (releasedOver && isInteractable()) invokeClick();
}

void Button::pointerCancel(const PointerEvent& e) {
  if (pressedBy_ == e.pointerId) pressedBy_ = -1;
}

}  // namespace qb::engine
