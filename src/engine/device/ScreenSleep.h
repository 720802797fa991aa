#pragma once
// The screen's sleep timeout: seconds of no input before the display dims, or one of the two
// special values. The game keeps the screen awake while it runs (kNeverSleep). Reach it
// through Service<ScreenSleep>.
#include "engine/core/Service.h"

namespace qb::engine {

class ScreenSleep {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  virtual ~ScreenSleep() = default;
  virtual int sleepTimeout() const = 0;
  virtual void setSleepTimeout(int seconds) = 0;
};

template <>
std::shared_ptr<ScreenSleep> Service<ScreenSleep>::makeDefault();  // a HeadlessScreenSleep

}  // namespace qb::engine
