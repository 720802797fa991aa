#pragma once
// Collision volumes. A collider belongs to the nearest Rigidbody on its object or above it;
// without one it is a static body, which still follows its transform when that moves. While
// enabled and active in the hierarchy a collider is in the current PhysicsWorld. Sizes are in
// the object's local units and scale with the transform's lossy scale.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace qb::engine {

class Rigidbody;

class Collider : public Component {
 public:
  enum class Kind { Box, Sphere, Capsule };

  glm::vec3 center{0};
  // Takes part in contacts and ray casts but never pushes a dynamic body.
  bool isTrigger = false;

  virtual Kind kind() const = 0;
  // The Rigidbody this collider moves with, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  glm::vec3 size{1};
  Kind kind() const override { return Kind::Box; }
};

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
 public:
  float radius = 0.5f;
  Kind kind() const override { return Kind::Sphere; }
};

// Along local Y; height is the whole length, caps included.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  Kind kind() const override { return Kind::Capsule; }
};

}  // namespace qb::engine
