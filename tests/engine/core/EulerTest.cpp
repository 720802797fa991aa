#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Euler.h"

using namespace qb::engine;

namespace {
void expectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Euler, ConventionYawPitchRoll) {
  // yaw about up turns forward toward +X; pitch about right tilts forward down;
  // roll about forward lifts right toward +Y.
  expectVec(euler::toQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  expectVec(euler::toQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  expectVec(euler::toQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Euler, RoundTripsAndWraps) {
  const glm::vec3 cases[] = {{10, 20, 30}, {-30, 200, 5}, {85, 350, 0}, {0, 0, 0}, {45, -45, -170}};
  for (const auto& c : cases) {
    const glm::vec3 back = euler::fromQuat(euler::toQuat(c));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    const glm::quat a = euler::toQuat(c), b = euler::toQuat(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << c.x << "," << c.y << "," << c.z;
  }
  // Straight down keeps the yaw.
  expectVec(euler::fromQuat(euler::toQuat({90, 90, 0})), {90, 90, 0});
  EXPECT_FLOAT_EQ(euler::deltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(euler::deltaAngle(10, 350), -20);
}
