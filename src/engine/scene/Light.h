#pragma once
// The sun: light travels along the transform's forward (+Z) axis.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace qb::engine {

class DirectionalLight : public ComponentOf<DirectionalLight> {
 public:
  glm::vec3 color{1.0f, 0.95f, 0.85f};
  float intensity = 1.0f;
};

}  // namespace qb::engine
