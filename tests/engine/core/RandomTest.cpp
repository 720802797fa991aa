/*
 * Draws from seeded generators to check range ends and repeatability.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using namespace qb::engine;

TEST(Random, IntegerExcludesUpperRealIncludesBoth) {
  Random r(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    seen.insert(v);
  }
  // The values 3, 4, 5 and 6; the fixed seed makes the result repeatable.
  EXPECT_EQ(seen.size(), 4u);
  // An empty integer range returns its lower bound.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(-3, -2), -3);
  for (int i = 0; i < 2000; ++i) {
    const float f = r.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(Random(9).next(), Random(9).next());
  EXPECT_NE(Random(9).next(), Random(10).next());
}
