#pragma once
// A body the physics world moves or that the game moves. Kinematic bodies go where the game
// puts them (transform or movePosition) and are never pushed; dynamic bodies are simulated and
// their pose is written back to the transform after every physics step. The colliders on this
// object and on its children (down to the next Rigidbody) make up the body.
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Component.h"

namespace qb::engine {

class Rigidbody : public ComponentOf<Rigidbody> {
 public:
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;
  // Dynamic bodies: read back after each step; a value the game writes is applied next step.
  glm::vec3 velocity{0};
  // Sweep every movePosition between steps so a fast body cannot skip a thin one. Moves longer
  // than half the body's smallest size are swept even without it.
  bool continuous = false;

  // Moves the body to a world position at the next physics step (the last call wins). The move
  // is swept like the motion of a fast body; setting the transform instead is a teleport.
  void movePosition(const glm::vec3& worldPos) { pendingMove_ = worldPos; }
  const std::optional<glm::vec3>& pendingMove() const { return pendingMove_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  std::optional<glm::vec3> pendingMove_;
};

}  // namespace qb::engine
