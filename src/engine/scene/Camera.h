#pragma once
// A perspective camera. It looks along its transform's +Z with +X to the right of the image.
// Camera::main() is the most recently enabled camera tagged "MainCamera", else the most
// recently enabled camera. Screen points are pixels, origin bottom-left (see Screen.h).
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace qb::engine {

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 at(float d) const { return origin + direction * d; }
};

class Camera : public ComponentOf<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.55f, 0.75f, 0.95f, 1.0f};

  static Camera* main();

  float aspect() const;
  // World to eye space in the OpenGL convention (eye looks down -Z): the handedness flip from
  // our +Z-forward world happens here, so the renderer can use glm::perspective as it is.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  // A ray from the near plane through a screen point.
  Ray screenPointToRay(const glm::vec2& screenPx) const;
  // x, y: pixels (origin bottom-left); z: distance in front of the camera (negative: behind).
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace qb::engine
