#pragma once
// Device services over SDL, installed by the window build: the system clipboard, the screen
// kept awake (SDL's screen saver switch) and the system language from SDL's preferred locales.
#include <string>

#include "engine/device/Clipboard.h"
#include "engine/device/ScreenSleep.h"
#include "engine/device/SystemLanguage.h"

namespace qb::platform {

class SdlClipboard final : public engine::Clipboard {
 public:
  std::string text() const override;
  void setText(std::string_view text) override;
};

// SDL can only allow or forbid sleeping; a timeout in seconds means "as the system likes".
class SdlScreenSleep final : public engine::ScreenSleep {
 public:
  int sleepTimeout() const override { return timeout_; }
  void setSleepTimeout(int seconds) override;

 private:
  int timeout_ = kSystemSetting;
};

// "zh_CN"-style tags; falls back to the environment's locale when SDL knows none.
class SdlSystemLanguage final : public engine::SystemLanguage {
 public:
  std::string locale() const override;
};

// Installs all three in the engine's device services.
void installSdlDevice();

}  // namespace qb::platform
