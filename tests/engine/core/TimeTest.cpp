/*
 * Steps the engine with long frames and altered time scales to compare game time with real time.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace qb::engine;

TEST(Time, DeltaIsCappedAndRealTimeIsNot) {
  Engine engine;
  // One long frame: game time moves by the cap of 1/3 second while real time takes the full
  // second.
  engine.frame(1.0);
  EXPECT_NEAR(engine.time().deltaTime, 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(engine.time().time, 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(engine.time().realtime, 1.0, 1e-9);
  EXPECT_EQ(engine.time().frameCount, 1u);
}

namespace {
class FixedCounter : public ComponentOf<FixedCounter> {
 public:
  int fixed = 0;
  void fixedUpdate() override { ++fixed; }
};
}  // namespace

TEST(Time, ATimeScaleOfZeroFreezesGameTimeButNotRealTime) {
  Engine engine;
  auto& c = engine.createObject("c").addComponent<FixedCounter>();
  engine.run(1.0);
  // Taken after a normal run, so the frozen stretch is compared with clocks and counts already
  // under way.
  const double game = engine.time().time, real = engine.time().realtime;
  const int fixed = c.fixed;
  engine.setTimeScale(0);
  engine.run(2.0);
  // Compared exactly, since a scale of 0 must add nothing at all.
  EXPECT_EQ(engine.time().time, game);
  EXPECT_EQ(c.fixed, fixed);  // no physics steps
  EXPECT_NEAR(engine.time().realtime - real, 2.0, 1e-6);
  engine.setTimeScale(-3);  // read as 0
  EXPECT_EQ(engine.time().timeScale, 0.0);
  engine.setTimeScale(1);
  engine.run(1.0);
  EXPECT_NEAR(engine.time().time - game, 1.0, 0.02);
}
