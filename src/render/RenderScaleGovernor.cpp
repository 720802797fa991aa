/*
 * Counts late frames and lowers quality one notch per verdict: antialiasing goes first, then
 * scale_ walks down kSteps. A true return can mean either one changed. Nothing here raises quality
 * again.
 */
#include "render/RenderScaleGovernor.h"

#include <iterator>

namespace qb::render {

RenderScaleGovernor::RenderScaleGovernor(float fixedScale, bool antialias)
    : automatic_(!(fixedScale >= 0.25f && fixedScale <= 1.0f)), antialias_(antialias) {
  if (!automatic_) scale_ = fixedScale;
}

// Zeroing seen_ also brings back the warm-up and the early look; the scale and antialiasing
// already reached stay.
void RenderScaleGovernor::restartWindow() {
  seen_ = 0;
  far_ = 0;
  inWindow_ = 0;
  slow_ = 0;
}

bool RenderScaleGovernor::addFrame(double seconds, double budget) {
  if (!automatic_ || budget <= 0) return false;
  ++seen_;
  if (antialias_ && seen_ > kHitchFrames && seen_ <= kHitchFrames + kEarlyFrames) {
    if (seconds >= budget * kFarOverrun) ++far_;
    // Judged once, at frame 40: 27 of the 30 frames must be far over.
    if (seen_ == kHitchFrames + kEarlyFrames && far_ >= kFarShare * kEarlyFrames) {
      lastShare_ = static_cast<double>(far_) / kEarlyFrames;
      antialias_ = false;
      return true;
    }
  }
  if (seen_ <= kWarmupFrames) return false;
  ++inWindow_;
  if (seconds > budget * kOverrun) ++slow_;
  if (inWindow_ < kWindowFrames) return false;
  lastShare_ = static_cast<double>(slow_) / inWindow_;
  inWindow_ = 0;
  slow_ = 0;
  // Of 120 frames, 25 slow ones step down; 24, exactly the share, do not.
  if (lastShare_ <= kSlowShare) return false;
  if (antialias_) {
    antialias_ = false;
    return true;
  }
  if (step_ + 1 >= std::size(kSteps)) return false;
  scale_ = kSteps[++step_];
  return true;
}

}  // namespace qb::render
