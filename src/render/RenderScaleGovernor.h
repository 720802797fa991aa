#pragma once
// Chooses the 3D scene's resolution from measured frame intervals, so a slow machine keeps its
// frame rate: when too many frames of a window overrun the frame budget, the scene steps down
// to the next scale (the interface stays at full resolution). It only ever steps down, at most
// once per window, and ignores the first frames (loading hitches); a fixed scale turns it off.
// With antialiasing on, the first step gives that up at full scale: smooth edges are worth
// less than sharp ones, and the pass costs a software renderer as much as the scene itself.
// A machine plainly too slow for the pass (nearly every frame past the first few taking two
// refreshes or more) gives it up at once, without waiting out the warm-up: a software renderer
// would otherwise open every session with seconds at half the frame rate.
#include <cstddef>

namespace qb::render {

class RenderScaleGovernor {
 public:
  static constexpr float kSteps[] = {1.0f, 0.75f, 0.6f, 0.5f};
  static constexpr int kWarmupFrames = 90;
  static constexpr int kWindowFrames = 120;
  // A frame overruns when it takes this much longer than the budget (a missed refresh).
  static constexpr double kOverrun = 1.2;
  // This share of overrunning frames in a window asks for the next step.
  static constexpr double kSlowShare = 0.2;
  // The early look at antialiasing: the frames after the first kHitchFrames (the load), and
  // the share of them that must take kFarOverrun budgets or more.
  static constexpr int kHitchFrames = 10;
  static constexpr int kEarlyFrames = 30;
  static constexpr double kFarOverrun = 2.0;
  static constexpr double kFarShare = 0.9;

  // fixedScale in 0.25..1 keeps that scale; 0 (or anything out of range) chooses by itself.
  explicit RenderScaleGovernor(float fixedScale = 0, bool antialias = false);

  // One frame's interval in seconds against the budget (one refresh period); true when the
  // scale changed.
  bool addFrame(double seconds, double budget);
  // Forgets the current window (after a pause, a hidden window or a load).
  void restartWindow();

  float scale() const { return scale_; }
  bool antialias() const { return antialias_; }
  bool automatic() const { return automatic_; }
  // The overrunning share of the last full window, for the log.
  double lastSlowShare() const { return lastShare_; }

 private:
  bool automatic_;
  float scale_ = 1.0f;
  bool antialias_ = false;
  size_t step_ = 0;
  int seen_ = 0, inWindow_ = 0, slow_ = 0, far_ = 0;
  double lastShare_ = 0;
};

}  // namespace qb::render
