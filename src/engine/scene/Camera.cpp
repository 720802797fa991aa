/*
 * Keeps the enabled cameras in the order they were enabled and converts between world space and
 * screen pixels. onEnable() appends and onDisable() removes, so main() can search from the back
 * for the latest. The matrices and the two point conversions work out the same perspective
 * separately, so a change to the field of view or axes has to be made in both.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"

namespace qb::engine {
namespace {
std::vector<Ref<Camera>>& enabledCameras() {
  static std::vector<Ref<Camera>> cams;
  return cams;
}
}  // namespace

Camera* Camera::main() {
  auto& cams = enabledCameras();
  // Empty references go first, because the loop below dereferences each one it visits.
  std::erase_if(cams, [](const Ref<Camera>& c) { return !c; });
  for (auto it = cams.rbegin(); it != cams.rend(); ++it)
    if ((*it)->gameObject().compareTag("MainCamera")) return it->get();
  return cams.empty() ? nullptr : cams.back().get();
}

void Camera::onEnable() { enabledCameras().emplace_back(this); }

void Camera::onDisable() {
  auto& cams = enabledCameras();
  std::erase_if(cams, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Only position and rotation enter, so the object's scale cannot stretch the view.
  glm::mat4 camToWorld = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // The flip comes after the inverse: a point 5 units ahead is (0, 0, 5) in camera space and ends
  // as (0, 0, -5).
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(const glm::vec2& px) const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Pixels become -1..1: with a width of 800, x = 0 gives -1, 400 gives 0 and 800 gives 1.
  const float nx = 2.0f * px.x / w - 1.0f, ny = 2.0f * px.y / h - 1.0f;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Left unnormalised with z = 1, so that scaling by nearClipPlane lands exactly on the near
  // plane.
  const glm::vec3 local(nx * tanHalf * aspect(), ny * tanHalf, 1.0f);
  const Transform& t = transform();
  Ray r;
  r.origin = t.position() + t.rotation() * (local * nearClipPlane);
  r.direction = glm::normalize(t.rotation() * local);
  return r;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  const Transform& t = transform();
  const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float z = local.z;
  // Keeps the division finite for a point level with the camera; the returned z is still the true
  // one. Behind the camera x and y come out mirrored, so callers must check z first.
  const float dz = std::abs(z) < 1e-6f ? 1e-6f : z;
  const float nx = local.x / (dz * tanHalf * aspect()), ny = local.y / (dz * tanHalf);
  return {(nx + 1) * 0.5f * static_cast<float>(Screen::width()),
          (ny + 1) * 0.5f * static_cast<float>(Screen::height()), z};
}

}  // namespace qb::engine
