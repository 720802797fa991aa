/*
 * Converts between degrees and quaternions by composing three axis rotations one way and reading
 * the angles off the rotated axes the other way, with helpers that wrap angles.
 */
#include "engine/core/Euler.h"

#include <algorithm>
#include <cmath>

namespace qb::engine::euler {
namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

glm::quat toQuat(const glm::vec3& d) {
  const glm::quat yaw = glm::angleAxis(d.y * kDeg, glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(d.x * kDeg, glm::vec3(1, 0, 0));
  const glm::quat roll = glm::angleAxis(d.z * kDeg, glm::vec3(0, 0, 1));
  return glm::normalize(yaw * pitch * roll);
}

glm::vec3 fromQuat(const glm::quat& qIn) {
  const glm::quat q = glm::normalize(qIn);
  const glm::vec3 f = q * glm::vec3(0, 0, 1);
  const glm::vec3 r = q * glm::vec3(1, 0, 0);
  const glm::vec3 u = q * glm::vec3(0, 1, 0);
  // Rounding can push the sine of the pitch past 1, where asin would return NaN.
  const float sp = std::clamp(-f.y, -1.0f, 1.0f);
  float pitch = std::asin(sp);
  float yaw, roll;
  if (std::abs(sp) > 0.99999f) {
    // Straight up or down: yaw and roll share one axis; keep it all in yaw.
    roll = 0;
    // Forward has no heading here, so the up axis supplies it.
    yaw = sp > 0 ? std::atan2(u.x, u.z) : std::atan2(-u.x, -u.z);
  } else {
    yaw = std::atan2(f.x, f.z);
    roll = std::atan2(r.y, u.y);
  }
  return {wrap360(pitch / kDeg), wrap360(yaw / kDeg), wrap360(roll / kDeg)};
}

float wrap360(float d) {
  // fmod keeps the sign: -30 stays -30 and becomes 330 below.
  float w = std::fmod(d, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f) w -= 360.0f;
  // Snap values within float noise of a whole turn to 0.
  if (360.0f - w < 1e-4f) w = 0;
  return w;
}

float deltaAngle(float a, float b) {
  // From 350 to 10 the difference is -340, which becomes 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace qb::engine::euler
