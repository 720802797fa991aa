#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace qb::engine;

TEST(Engine, FrameTimeThatIsNotFiniteAndPositiveIsRefused) {
  const double bad[] = {0, -1, -1e-9, std::nan(""), std::numeric_limits<double>::infinity()};
  Engine e;
  Log::setEcho(false);
  LogCapture log;
  for (double dt : bad) {
    SCOPED_TRACE(dt);
    e.frame(dt);
    EXPECT_EQ(e.time().frameCount, 0u);
    EXPECT_EQ(e.time().time, 0.0);
    EXPECT_EQ(e.clock().seconds(), 0.0);
    e.run(1.0, dt);  // would loop for ever
    EXPECT_EQ(e.clock().seconds(), 0.0);
  }
  EXPECT_EQ(e.refusedFrames(), std::size(bad));
  EXPECT_EQ(log.count("A frame time of"), 1u);  // once, not once a frame
  e.run(std::nan(""), 0.1);
  EXPECT_EQ(e.time().frameCount, 0u);
  e.frame(0.25);
  EXPECT_EQ(e.time().frameCount, 1u);
  EXPECT_DOUBLE_EQ(e.time().time, 0.25);
  Log::setEcho(true);
}
