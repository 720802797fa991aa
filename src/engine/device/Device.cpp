/*
 * Keeps one process-wide clipboard and one screen-sleep object, each in a function-local static
 * built on first use. Installing a replacement destroys the previous object, so references from
 * the getters must not be held across a setter call.
 */
#include "engine/device/Device.h"

#include "engine/device/HeadlessClipboard.h"
#include "engine/device/HeadlessScreenSleep.h"

namespace qb::engine {
namespace {
std::unique_ptr<Clipboard>& clipboardSlot() {
  static std::unique_ptr<Clipboard> c = std::make_unique<HeadlessClipboard>();
  return c;
}
std::unique_ptr<ScreenSleep>& sleepSlot() {
  static std::unique_ptr<ScreenSleep> s = std::make_unique<HeadlessScreenSleep>();
  return s;
}
}  // namespace

Clipboard& Device::clipboard() { return *clipboardSlot(); }
void Device::setClipboard(std::unique_ptr<Clipboard> clipboard) {
  // Null becomes a fresh headless object, which lets the getter dereference the slot unchecked.
  clipboardSlot() = clipboard ? std::move(clipboard) : std::make_unique<HeadlessClipboard>();
}
ScreenSleep& Device::screenSleep() { return *sleepSlot(); }
void Device::setScreenSleep(std::unique_ptr<ScreenSleep> screenSleep) {
  sleepSlot() = screenSleep ? std::move(screenSleep) : std::make_unique<HeadlessScreenSleep>();
}

}  // namespace qb::engine
