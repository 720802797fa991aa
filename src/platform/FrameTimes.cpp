/*
 * Reduces the recorded frame times to a one-line summary with the median and the 99th percentile.
 */
#include "platform/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace qb::platform {

std::string FrameTimes::summary() const {
  if (ms_.empty()) return "frames: 0 drawn";
  std::vector<float> sorted = ms_;
  auto at = [&sorted](double q) {
    // Rounds the rank down: with 10 frames p99 gives 0.99 * 9 = 8.91, index 8, the second longest.
    const size_t k = std::min(sorted.size() - 1, static_cast<size_t>(q * (sorted.size() - 1)));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(k), sorted.end());
    return sorted[k];
  };
  const float p50 = at(0.5), p99 = at(0.99);
  char line[96];
  std::snprintf(line, sizeof line, "frames: %zu drawn, start to swap p50 %.2f ms, p99 %.2f ms",
                ms_.size(), p50, p99);
  return line;
}

}  // namespace qb::platform
