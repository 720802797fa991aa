#pragma once
// How long the drawn frames took, each from its start to the end of its swap (the pacing sleep
// left out), summed up as one log line at the end; the floor program logs the same line, so
// scripts compare the two.
#include <string>
#include <vector>

namespace qb::platform {

class FrameTimes {
 public:
  void add(double seconds) { ms_.push_back(static_cast<float>(seconds * 1000.0)); }
  // "frames: N drawn, start to swap p50 X ms, p99 Y ms" (nothing drawn: "frames: 0 drawn").
  std::string summary() const;

 private:
  std::vector<float> ms_;
};

}  // namespace qb::platform
