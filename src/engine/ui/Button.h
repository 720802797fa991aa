#pragma once
// A clickable element. A click is a press and a release of the same pointer on this button
// while it is interactable (its own flag and every CanvasGroup above it), with no drag taking
// the press in between. Click handlers added at run time are not copied by instantiate: each
// copy's owner registers its own in awake().
// Drawing: tint() is the colour multiplier for every graphic on the button and below it
// (normal, pressed while held, dimmed when not interactable); ui::collectDrawList applies it.
#include <functional>
#include <glm/vec4.hpp>
#include <utility>
#include <vector>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiComponent.h"

namespace qb::engine {

struct ButtonColors {
  glm::vec4 normal{1.0f};
  glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabled{0.5f, 0.5f, 0.5f, 0.6f};
};

class Button : public ComponentOf<Button, UiComponent>, public PointerHandler {
 public:
  Button() : ComponentOf<Button, UiComponent>(UiKind::Button) {}
  Button(const Button& o)
      : ComponentOf<Button, UiComponent>(o),
        PointerHandler(),
        interactable(o.interactable),
        looksDisabled(o.looksDisabled),
        colors(o.colors) {}

  bool interactable = true;
  // Drawn dimmed, as when not interactable, yet still pressed and clicked: an offer the purse
  // does not cover, whose press says what is missing.
  bool looksDisabled = false;
  ButtonColors colors;

  // Its own flag, enabled and active, and every group above it interactable.
  bool isInteractable() const;
  bool pressed() const { return pressedBy_ >= 0; }
  glm::vec4 tint() const;

  using Handler = std::function<void()>;
  // Returns an id for removeOnClick.
  int addOnClick(Handler h);
  void removeOnClick(int id);
  void removeAllOnClick() { handlers_.clear(); }
  size_t onClickCount() const { return handlers_.size(); }
  // Runs the click handlers now, as a click would (whether or not interactable).
  void invokeClick();

  bool handlesPress() const override { return true; }
  bool acceptsPointer() const override { return isInteractable(); }
  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e, bool releasedOver) override;
  void pointerCancel(const PointerEvent& e) override;
  void onDisable() override { pressedBy_ = -1; }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
  int pressedBy_ = -1;
};

}  // namespace qb::engine
