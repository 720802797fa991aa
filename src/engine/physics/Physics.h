#pragma once
// Queries on the current PhysicsWorld. Queries see the transforms as they are now (kinematic
// and static bodies are brought up to date first), not as of the last physics step.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Camera.h"

namespace qb::engine {

class GameObject;
class Collider;

struct RaycastHit {
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
  Ref<GameObject> gameObject;
  Ref<Collider> collider;
};

struct RaycastFilter {
  std::vector<std::string> ignoreTags;  // objects with these tags are looked through
  bool hitTriggers = true;
};

class Physics {
 public:
  // The nearest collider along the ray within maxDistance; false without a world or a hit.
  static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 10000.f,
                      const RaycastFilter& filter = {});
  // A tap on the 3D scene: a ray from Camera::main() through the pixel; onTap() goes to the
  // enabled components of the object whose collider it hits. Returns whether something took it.
  static bool tap(const glm::vec2& screenPx);
};

}  // namespace qb::engine
