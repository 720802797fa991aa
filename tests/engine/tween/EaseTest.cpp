/*
 * Checks ease formulas at known points, their fixed ends, and lookup by name.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace qb::engine;

TEST(Ease, KnownPoints) {
  struct Case {
    Ease e;
    float t, v;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 1.0f, 1.0f},
      {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutSine, 0.5f, 0.5f},
  };
  // For example, InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375.
  for (auto& c : cases) EXPECT_NEAR(evaluate(c.e, c.t), c.v, 1e-5) << static_cast<int>(c.e);
  // Walks the raw enumerator values, so an ease declared after InOutBounce would not be covered.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(evaluate(static_cast<Ease>(e), 0), 0, 1e-6);
    EXPECT_NEAR(evaluate(static_cast<Ease>(e), 1), 1, 1e-6);
  }
  EXPECT_EQ(easeFromName("InOutCubic"), Ease::InOutCubic);
  EXPECT_EQ(easeFromName("Wobbly"), std::nullopt);
}
