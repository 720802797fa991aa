#include <gtest/gtest.h>

#include "platform/FramePacer.h"

using qb::platform::FramePacer;

namespace {
// Runs frames that each take `work` seconds (plus what the swap waits, `swapWait`), sleeping as
// the pacer says; returns the average interval over the last 60 frames.
double run(FramePacer& p, double work, double swapWait, int frames = 200) {
  double now = 0, firstOfTail = 0;
  for (int i = 0; i < frames; ++i) {
    if (i == frames - 60) firstOfTail = now;
    now += work + swapWait;
    now += p.afterSwap(now);
  }
  return (now - firstOfTail) / 60.0;
}
}  // namespace

TEST(FramePacer, WithoutWorkingVsyncFastFramesAreCappedAtTheRefreshRate) {
  // Vsync asked for, but the swap returns at once: measured, then capped.
  FramePacer asked(60, 60, true);
  EXPECT_NEAR(run(asked, 0.003, 0), 1.0 / 60, 1e-6);
  EXPECT_TRUE(asked.decided());
  EXPECT_FALSE(asked.vsyncWaits());
  EXPECT_TRUE(asked.capped());
  // No vsync at all, a 144 Hz display followed by default.
  FramePacer none(144, 144, false);
  EXPECT_NEAR(run(none, 0.002, 0), 1.0 / 144, 1e-6);
}

TEST(FramePacer, ASwapThatWaitsIsNotSleptOnTopOfUnlessTheCapIsLower) {
  FramePacer vsync(60, 60, true);
  EXPECT_NEAR(run(vsync, 0.002, 1.0 / 60 - 0.002), 1.0 / 60, 1e-6);
  EXPECT_TRUE(vsync.vsyncWaits());
  EXPECT_FALSE(vsync.capped());
  FramePacer half(60, 30, true);
  EXPECT_NEAR(run(half, 0.002, 1.0 / 60 - 0.002), 1.0 / 30, 1e-3);
  EXPECT_TRUE(half.capped());
}

TEST(FramePacer, ASlowStartDoesNotLeaveAFastLoopUncappedForGood) {
  // The first frames are slow (loading) and pass for a waiting swap; then frames come fast.
  FramePacer p(60, 60, true);
  run(p, 0.02, 0, FramePacer::kProbeFrames + 1);
  EXPECT_TRUE(p.vsyncWaits());
  EXPECT_NEAR(run(p, 0.002, 0), 1.0 / 60, 1e-6);
  EXPECT_FALSE(p.vsyncWaits());
  EXPECT_TRUE(p.capped());
}

TEST(FramePacer, SlowFramesAreNeverDelayedAndNoCapMeansNoSleep) {
  FramePacer slow(60, 60, false);
  EXPECT_NEAR(run(slow, 0.025, 0), 0.025, 1e-6);  // behind the grid: no catching up, no sleep
  FramePacer uncapped(60, 0, false);
  EXPECT_NEAR(run(uncapped, 0.001, 0), 0.001, 1e-9);
  EXPECT_FALSE(uncapped.capped());
}

TEST(FramePacer, ARestartMeasuresFromNowAfterAPause) {
  FramePacer p(60, 60, false);
  run(p, 0.003, 0);
  p.restart(1000.0);
  EXPECT_NEAR(p.afterSwap(1000.003), 1.0 / 60 - 0.003, 1e-9);
  EXPECT_NEAR(p.lastInterval(), 0.003, 1e-9);
}
