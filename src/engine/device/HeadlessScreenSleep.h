#pragma once
// Remembers the timeout it was given; there is no display to keep awake.
#include "engine/device/ScreenSleep.h"

namespace qb::engine {

class HeadlessScreenSleep : public ScreenSleep {
 public:
  int sleepTimeout() const override { return timeout_; }
  void setSleepTimeout(int seconds) override { timeout_ = seconds; }

 private:
  int timeout_ = kSystemSetting;
};

}  // namespace qb::engine
