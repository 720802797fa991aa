#pragma once
// Opacity and input switches for a UI subtree. alpha multiplies with every group above it;
// interactable false makes the buttons, joysticks and scroll views below it ignore pointers
// (they still catch them, so nothing behind reacts, and buttons draw dimmed); blocksRaycasts
// false lets pointers pass through the whole subtree to whatever lies behind it.
#include "engine/ui/UiComponent.h"

namespace qb::engine {

class GameObject;

class CanvasGroup : public ComponentOf<CanvasGroup, UiComponent> {
 public:
  CanvasGroup() : ComponentOf<CanvasGroup, UiComponent>(UiKind::CanvasGroup) {}
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

namespace ui {
// The product of the alphas of the enabled groups on obj and above it.
float groupAlpha(const GameObject& obj);
// False when an enabled group on obj or above it is not interactable.
bool groupsInteractable(const GameObject& obj);
// False when an enabled group on obj or above it does not block raycasts.
bool groupsBlockRaycasts(const GameObject& obj);
}  // namespace ui

}  // namespace qb::engine
