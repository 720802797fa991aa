#pragma once
// Scene-wide look: ambient light, distance fog and the sky gradient. The world builder sets it;
// the renderer reads it each frame.
#include <glm/vec3.hpp>

namespace qb::engine {

struct RenderSettings {
  glm::vec3 ambient{0.45f, 0.52f, 0.62f};
  glm::vec3 fogColor{0.86f, 0.88f, 0.86f};
  float fogStart = 60.0f;
  float fogEnd = 260.0f;
  glm::vec3 skyTop{0.36f, 0.62f, 0.95f};
  glm::vec3 skyHorizon{0.96f, 0.90f, 0.80f};

  static RenderSettings& current() {
    static RenderSettings s;
    return s;
  }
};

}  // namespace qb::engine
