#pragma once
// Paces the window's frames: vsync where the display gives it (the swap itself waits), else a
// sleep up to the next tick of a frame cap, by default the display's refresh rate. Whether
// vsync waits is measured, not trusted: a driver may accept a swap interval and still return
// at once (a virtual X server, a software renderer), and it is measured again while it seems
// to wait. A cap below the refresh rate applies with vsync too. Times are seconds on one steady
// clock.
#include <vector>

namespace qb::platform {

class FramePacer {
 public:
  // Frames measured before deciding whether vsync really waits.
  static constexpr int kProbeFrames = 30;

  // refreshHz: the display's rate (60 when unknown). capHz <= 0: no cap. vsyncAsked: a swap
  // interval was set.
  FramePacer(double refreshHz, double capHz, bool vsyncAsked);

  // Call right after each swap; returns how long to sleep before the next frame.
  double afterSwap(double now);
  // Call instead of afterSwap after a frame that drew nothing (and did not swap): sleeps to
  // the next tick of the cap, or of the display's rate when the swap would have waited.
  double afterIdleFrame(double now);
  // After a pause (hidden or unfocused window): the next interval starts now.
  void restart(double now);

  // The interval between the last two swaps (0 right after a start or restart).
  double lastInterval() const { return lastInterval_; }
  // The frame budget: the cap's period, or the display's without a cap.
  double period() const { return capHz_ > 0 ? 1.0 / capHz_ : 1.0 / refreshHz_; }
  bool capped() const;
  bool vsyncWaits() const { return vsyncWaits_; }
  bool decided() const { return decided_; }

 private:
  double refreshHz_, capHz_;
  bool vsyncWaits_, decided_;
  double lastSwap_ = -1, nextTick_ = -1, lastInterval_ = 0;
  std::vector<double> probe_;
};

}  // namespace qb::platform
