#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace qb::engine;

TEST(Time, DeltaIsCappedAndRealTimeIsNot) {
  Engine engine;
  engine.frame(1.0);
  EXPECT_NEAR(engine.time().deltaTime, 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(engine.time().time, 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(engine.time().realtime, 1.0, 1e-9);
  EXPECT_EQ(engine.time().frameCount, 1u);
}
