#pragma once
// What Image and Text share: a colour (RGBA, 0..1, multiplied by group opacity and button tint
// when drawn) and whether the element catches pointers (see EventSystem.h).
#include <glm/vec4.hpp>

#include "engine/ui/UiComponent.h"

namespace qb::engine {

class Graphic : public UiComponent {
 public:
  explicit Graphic(UiKind kind) : UiComponent(kind) {}
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
};

}  // namespace qb::engine
