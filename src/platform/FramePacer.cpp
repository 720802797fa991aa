#include "platform/FramePacer.h"

#include <algorithm>

namespace qb::platform {

FramePacer::FramePacer(double refreshHz, double capHz, bool vsyncAsked)
    : refreshHz_(refreshHz > 0 ? refreshHz : 60.0),
      capHz_(capHz),
      vsyncWaits_(false),
      decided_(!vsyncAsked) {}

bool FramePacer::capped() const {
  if (capHz_ <= 0 || !decided_) return false;
  return !vsyncWaits_ || capHz_ < refreshHz_ * 0.95;
}

double FramePacer::afterIdleFrame(double now) {
  lastSwap_ = -1;  // the next swap's interval would span the idle frames: not measured
  lastInterval_ = 0;
  if (nextTick_ < 0) nextTick_ = now;
  nextTick_ += period();
  if (nextTick_ <= now) {
    nextTick_ = now;
    return 0;
  }
  return nextTick_ - now;
}

void FramePacer::restart(double now) {
  lastSwap_ = now;
  nextTick_ = now;
  lastInterval_ = 0;
}

double FramePacer::afterSwap(double now) {
  lastInterval_ = lastSwap_ < 0 ? 0 : now - lastSwap_;
  lastSwap_ = now;
  // Probed at start and, while vsync seems to wait, all along: a first probe slowed by
  // start-up work must not leave a fast loop uncapped for good.
  if ((!decided_ || vsyncWaits_) && lastInterval_ > 0) {
    probe_.push_back(lastInterval_);
    if (static_cast<int>(probe_.size()) >= kProbeFrames) {
      // A swap that waits for the display keeps the typical interval at a refresh period or
      // more; without it a fast frame comes back far sooner.
      std::nth_element(probe_.begin(), probe_.begin() + probe_.size() / 2, probe_.end());
      const double typical = probe_[probe_.size() / 2];
      if (!decided_)
        vsyncWaits_ = typical >= 0.85 / refreshHz_;
      else if (typical < 0.5 / refreshHz_)
        vsyncWaits_ = false;
      decided_ = true;
      probe_.clear();
    }
  }
  if (!capped()) {
    nextTick_ = now;
    return 0;
  }
  // Ticks fall on a fixed grid, so sleeps do not drift; a frame that overran starts the grid
  // again from now instead of racing to catch up.
  if (nextTick_ < 0) nextTick_ = now;
  nextTick_ += 1.0 / capHz_;
  if (nextTick_ <= now) {
    nextTick_ = now;
    return 0;
  }
  return nextTick_ - now;
}

}  // namespace qb::platform
