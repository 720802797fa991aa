/*
 * Replaces device services through Device's static setters and checks the limits on screen size.
 * Passing null brings back a default implementation, and since this state is shared, the services
 * are restored at the end of their test.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/device/Screen.h"

using namespace qb::engine;

namespace {
// Stands in for a platform clipboard: counts the writes it receives.
class CountingClipboard : public Clipboard {
 public:
  // The counter stays with the caller, so writes can be counted after ownership of the clipboard
  // has passed to Device.
  explicit CountingClipboard(int* writes) : writes_(writes) {}
  std::string text() const override { return text_; }
  void setText(std::string_view t) override {
    ++*writes_;
    text_ = std::string(t);
  }

 private:
  int* writes_;
  std::string text_;
};
}  // namespace

TEST(Device, ServicesCanBeReplacedAndRestored) {
  // Starts from a fresh default, whatever was set before.
  Device::setClipboard(nullptr);
  Device::clipboard().setText("群号 123456");
  EXPECT_EQ(Device::clipboard().text(), "群号 123456");

  int writes = 0;
  Device::setClipboard(std::make_unique<CountingClipboard>(&writes));
  Device::clipboard().setText("x");
  EXPECT_EQ(writes, 1);
  Device::setClipboard(nullptr);
  // The earlier text is gone: null gives a new default, not the previous object.
  EXPECT_EQ(Device::clipboard().text(), "");

  Device::setScreenSleep(nullptr);
  EXPECT_EQ(Device::screenSleep().sleepTimeout(), ScreenSleep::kSystemSetting);
  Device::screenSleep().setSleepTimeout(ScreenSleep::kNeverSleep);
  EXPECT_EQ(Device::screenSleep().sleepTimeout(), ScreenSleep::kNeverSleep);
  Device::setScreenSleep(nullptr);
}

TEST(Device, ScreenSizeStaysPositive) {
  // Zero and negative sizes both become 1.
  Screen::setSize(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  Screen::setSize(1280, 720);
  EXPECT_EQ(Screen::width(), 1280);
}
