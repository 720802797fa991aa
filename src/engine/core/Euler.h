#pragma once
// Euler angles in degrees, one convention everywhere: x = pitch about the right axis,
// y = yaw about the up axis, z = roll about the forward axis, applied roll first, then pitch,
// then yaw (q = yaw * pitch * roll). Axes: +X right, +Y up, +Z forward. Positive yaw turns
// forward toward +X, positive pitch tilts forward downward. Angles read back lie in [0, 360).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace qb::engine::euler {

glm::quat toQuat(const glm::vec3& degrees);
glm::vec3 fromQuat(const glm::quat& q);
// Angle wrapped into [0, 360).
float wrap360(float degrees);
// Smallest signed difference b - a in (-180, 180].
float deltaAngle(float a, float b);

}  // namespace qb::engine::euler
