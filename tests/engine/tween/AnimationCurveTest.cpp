/*
 * Checks curve values between keys and the held end values outside them.
 */
#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"

using namespace qb::engine;

TEST(AnimationCurve, HermiteKeys) {
  const auto c = AnimationCurve::easeInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(c.evaluate(0.5f), 0.5f);
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(c.evaluate(0.25f), 0.15625f, 1e-6);  // smoothstep
  EXPECT_FLOAT_EQ(c.evaluate(-1), 0);
  EXPECT_FLOAT_EQ(c.evaluate(2), 1);
  const auto lin = AnimationCurve::linear(0, 0, 2, 4);
  EXPECT_NEAR(lin.evaluate(0.5f), 1.0f, 1e-6);
}
