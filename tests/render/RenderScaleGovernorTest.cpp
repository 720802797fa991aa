#include <gtest/gtest.h>

#include "render/RenderScaleGovernor.h"

using qb::render::RenderScaleGovernor;

namespace {
constexpr double kBudget = 1.0 / 60.0;

// Feeds frames until the governor changes its scale or gives up; the frames it took.
int framesUntilChange(RenderScaleGovernor& g, double seconds, int limit = 2000) {
  for (int i = 1; i <= limit; ++i)
    if (g.addFrame(seconds, kBudget)) return i;
  return -1;
}
}  // namespace

TEST(RenderScaleGovernor, SlowFramesStepDownOncePerWindowToTheLastStep) {
  RenderScaleGovernor g;
  EXPECT_TRUE(g.automatic());
  EXPECT_EQ(g.scale(), 1.0f);
  const int first = framesUntilChange(g, 0.030);
  EXPECT_EQ(first, RenderScaleGovernor::kWarmupFrames + RenderScaleGovernor::kWindowFrames);
  EXPECT_EQ(g.scale(), 0.75f);
  EXPECT_EQ(framesUntilChange(g, 0.030), RenderScaleGovernor::kWindowFrames);
  EXPECT_EQ(g.scale(), 0.6f);
  EXPECT_EQ(framesUntilChange(g, 0.030), RenderScaleGovernor::kWindowFrames);
  EXPECT_EQ(g.scale(), 0.5f);
  EXPECT_EQ(framesUntilChange(g, 0.030), -1);  // nothing below the last step
  EXPECT_EQ(g.scale(), 0.5f);
}

// Antialiasing goes first, at full scale; the scale steps follow as without it.
TEST(RenderScaleGovernor, SlowFramesGiveUpAntialiasingBeforeAnyScale) {
  RenderScaleGovernor g(0, true);
  EXPECT_TRUE(g.antialias());
  EXPECT_EQ(framesUntilChange(g, 0.030),
            RenderScaleGovernor::kWarmupFrames + RenderScaleGovernor::kWindowFrames);
  EXPECT_FALSE(g.antialias());
  EXPECT_EQ(g.scale(), 1.0f);
  EXPECT_EQ(framesUntilChange(g, 0.030), RenderScaleGovernor::kWindowFrames);
  EXPECT_EQ(g.scale(), 0.75f);
  // Frames on time keep it: a fast machine keeps its smooth edges.
  RenderScaleGovernor fast(0, true);
  EXPECT_EQ(framesUntilChange(fast, 0.016), -1);
  EXPECT_TRUE(fast.antialias());
  // A fixed scale leaves antialiasing as it was asked for.
  RenderScaleGovernor fixed(0.75f, true);
  EXPECT_EQ(framesUntilChange(fixed, 0.030), -1);
  EXPECT_TRUE(fixed.antialias());
}

// Frames of two refreshes and more from the start (a software renderer with the pass): the
// pass goes as soon as the frames after the load have shown it, the scale steps still wait for
// the warm-up and a full window. Load hitches, or a few slow frames among fast ones, decide
// nothing early.
TEST(RenderScaleGovernor, AMachinePlainlyTooSlowForThePassGivesItUpAtOnce) {
  using G = RenderScaleGovernor;
  RenderScaleGovernor g(0, true);
  EXPECT_EQ(framesUntilChange(g, 0.045), G::kHitchFrames + G::kEarlyFrames);
  EXPECT_FALSE(g.antialias());
  EXPECT_EQ(g.scale(), 1.0f);
  EXPECT_EQ(framesUntilChange(g, 0.045),
            G::kWarmupFrames + G::kWindowFrames - G::kHitchFrames - G::kEarlyFrames);
  EXPECT_EQ(g.scale(), 0.75f);

  RenderScaleGovernor hitches(0, true);
  for (int i = 0; i < G::kHitchFrames; ++i) EXPECT_FALSE(hitches.addFrame(0.5, kBudget));
  for (int i = 0; i < G::kEarlyFrames; ++i)
    EXPECT_FALSE(hitches.addFrame(i % 4 == 0 ? 0.045 : kBudget, kBudget));
  EXPECT_TRUE(hitches.antialias());
  // Slow, but not two refreshes slow: the full window decides, as before.
  RenderScaleGovernor marginal(0, true);
  EXPECT_EQ(framesUntilChange(marginal, 0.030), G::kWarmupFrames + G::kWindowFrames);
}

TEST(RenderScaleGovernor, FramesOnTimeAndOccasionalHitchesKeepFullScale) {
  RenderScaleGovernor g;
  for (int i = 0; i < 3000; ++i) {
    // A frame on the refresh, and one in ten missing it: below the share that counts as slow.
    const double t = i % 10 == 0 ? 0.034 : kBudget;
    EXPECT_FALSE(g.addFrame(t, kBudget));
  }
  EXPECT_EQ(g.scale(), 1.0f);
  // Loading hitches in the first frames are not held against the machine.
  RenderScaleGovernor fresh;
  for (int i = 0; i < RenderScaleGovernor::kWarmupFrames; ++i) fresh.addFrame(0.5, kBudget);
  for (int i = 0; i < 1000; ++i) fresh.addFrame(kBudget, kBudget);
  EXPECT_EQ(fresh.scale(), 1.0f);
}

TEST(RenderScaleGovernor, AFixedScaleIsKeptAndOutOfRangeMeansAutomatic) {
  RenderScaleGovernor fixed(0.75f);
  EXPECT_FALSE(fixed.automatic());
  EXPECT_EQ(framesUntilChange(fixed, 0.1), -1);
  EXPECT_EQ(fixed.scale(), 0.75f);
  for (float bad : {0.0f, -1.0f, 0.1f, 1.5f}) {
    RenderScaleGovernor g(bad);
    EXPECT_TRUE(g.automatic()) << bad;
    EXPECT_EQ(g.scale(), 1.0f) << bad;
  }
}

TEST(RenderScaleGovernor, RestartingTheWindowForgetsFramesSoFar) {
  RenderScaleGovernor g;
  for (int i = 0; i < RenderScaleGovernor::kWarmupFrames + RenderScaleGovernor::kWindowFrames - 1;
       ++i)
    ASSERT_FALSE(g.addFrame(0.030, kBudget));
  g.restartWindow();  // e.g. the window was hidden: the slow frames before do not count
  EXPECT_FALSE(g.addFrame(0.030, kBudget));
  EXPECT_EQ(g.scale(), 1.0f);
}
