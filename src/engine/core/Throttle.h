#pragma once
// The one rule every periodic job of a screen or controller follows: run when more than
// `every` seconds of real time have passed since `last`, and then store the time. Real time,
// so a paused fight's panels keep refreshing; a `last` of 0 makes the first run come once
// `every` seconds of run time have passed.
#include "engine/core/Time.h"

namespace qb::engine {

inline bool realTimeDue(double& last, double every) {
  const double now = Time::realtimeSinceStartup();
  if (now - last <= every) return false;
  last = now;
  return true;
}

}  // namespace qb::engine
