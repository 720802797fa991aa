#pragma once
// The physics system over Bullet (a discrete dynamics world with a tree broadphase). One
// physicsStep(dt) per fixed step, right after every fixedUpdate():
//   1. bodies are matched to their colliders (shape, size, scale, trigger and kind changes
//      rebuild a body); pending movePosition calls are applied to their transforms
//   2. kinematic and static bodies take their transforms' poses; dynamic bodies take a pose
//      or velocity the game wrote since the last step
//   3. Bullet steps once by dt; dynamic bodies' poses and velocities go back to the game
//   4. swept moves (movePosition of a body flagged continuous, or longer than half its smallest
//      size) are cast from the old pose to the new one against everything the broadphase
//      finds along the way; simulated bodies are also swept by Bullet's own motion sweep
//   5. every pair of colliders whose contact began in this step gets onCollisionEnter on the
//      components of both objects (first collider first, then the other), in the order the
//      contacts were found: swept hits by distance along the move, then resting contacts
// A pair reports again only after it has come apart. Every pair of bodies can touch except
// two static ones and two colliders of the same Rigidbody; triggers report like solids.
// Static bodies, moved or not, sit in a broadphase tree of their own that only the other bodies
// are tested against, so a crowd of moved colliders costs its own boxes and never its pairs.
// A movePosition always arrives where it was asked to, swept or not: the game decides what a
// hit means (a projectile stops itself). The contact point of a swept hit is where the sweep
// met the other body, its normal that body's surface normal there.
// Colliders join and leave the world as they are enabled and disabled (destruction included).
// PhysicsWorld::current() is the world of the current Engine.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Engine.h"

namespace qb::engine {

class Collider;
class Rigidbody;
struct Ray;
struct RaycastHit;
struct RaycastFilter;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kGravity = -9.81f;

  // Takes in the colliders already enabled in the engine's scene (default: the current one).
  explicit PhysicsWorld(Engine* engine = nullptr);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& install(Engine& engine) { return engine.addSystem<PhysicsWorld>(&engine); }
  static PhysicsWorld* current();

  void physicsStep(float dt) override;

  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, const RaycastFilter& filter);

  size_t bodyCount() const;
  // Pairs found touching in the last step (kept apart from begun contacts; for diagnostics).
  size_t touchingPairCount() const;

  // Called by colliders and rigid bodies as they come and go.
  void add(Collider& c);
  void remove(Collider& c);
  void add(Rigidbody& rb);
  void remove(Rigidbody& rb);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qb::engine
