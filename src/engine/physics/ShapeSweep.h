#pragma once
// Exact first-contact times for a sphere moving in a straight line against a resting sphere,
// capsule or box: the sweeps the physics world runs for fast projectiles, far cheaper than a
// general convex cast. The move runs from a to b; fraction 0 is a, 1 is b.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace qb::engine {

struct SweepContact {
  float fraction = 0;
  glm::vec3 point{0};   // on the other body's surface
  glm::vec3 normal{0};  // that surface's outward normal there
};

class ShapeSweep {
 public:
  // A sphere that starts touching reports at fraction 0 unless it moves away.
  static bool sphereSphere(const glm::vec3& a, const glm::vec3& b, float r, const glm::vec3& c,
                           float radius, SweepContact& hit);
  // The capsule is the segment p0-p1 grown by radius.
  static bool sphereCapsule(const glm::vec3& a, const glm::vec3& b, float r, const glm::vec3& p0,
                            const glm::vec3& p1, float radius, SweepContact& hit);
  static bool sphereBox(const glm::vec3& a, const glm::vec3& b, float r, const glm::vec3& center,
                        const glm::quat& rotation, const glm::vec3& halfExtents, SweepContact& hit);

 private:
  static bool finishBox(float t, const glm::vec3& a, const glm::vec3& b, const glm::vec3& la,
                        const glm::vec3& ld, const glm::vec3& center, const glm::quat& rotation,
                        const glm::vec3& e, SweepContact& hit);
};

}  // namespace qb::engine
