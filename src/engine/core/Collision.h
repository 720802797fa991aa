#pragma once
// What a contact reports to each of the two objects: the other object and the contact points,
// first point first. Normals point from the other body toward the receiving one.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace qb::engine {

class GameObject;
class Component;

struct ContactPoint {
  glm::vec3 point{0};
  glm::vec3 normal{0};
};

struct Collision {
  Ref<GameObject> gameObject;  // the other object
  Ref<Component> collider;     // the other object's collider
  std::vector<ContactPoint> contacts;
};

}  // namespace qb::engine
