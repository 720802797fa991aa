#pragma once
// Device services behind interfaces. Each starts as its headless implementation; the platform
// layer replaces them when a window starts. Passing nullptr puts the headless one back.
#include <memory>

#include "engine/device/Clipboard.h"
#include "engine/device/ScreenSleep.h"

namespace qb::engine {

class Device {
 public:
  static Clipboard& clipboard();
  static void setClipboard(std::unique_ptr<Clipboard> clipboard);
  static ScreenSleep& screenSleep();
  static void setScreenSleep(std::unique_ptr<ScreenSleep> screenSleep);
};

}  // namespace qb::engine
