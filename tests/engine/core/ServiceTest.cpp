/*
 * Swaps implementations behind Service<T> and checks who answers get(). The installed object is
 * shared by the whole process, so the tests begin with a known one and put the default back before
 * they end. Callers should fetch through get() after a swap, or hold shared() to keep the old
 * object alive.
 */
#include <gtest/gtest.h>

#include "engine/core/Service.h"
#include "engine/device/Clipboard.h"
#include "engine/device/HeadlessClipboard.h"
#include "engine/device/ScreenSleep.h"

using namespace qb::engine;

namespace {
// Stands in for a platform clipboard: counts the writes it receives.
class CountingClipboard : public Clipboard {
 public:
  // The counter belongs to the caller and must outlive the clipboard that writes to it.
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

TEST(Service, InstalledOneServesUntilTheDefaultIsPutBack) {
  Service<Clipboard>::reset();
  Service<Clipboard>::get().setText("群号 123456");
  EXPECT_EQ(Service<Clipboard>::get().text(), "群号 123456");
  EXPECT_NE(dynamic_cast<HeadlessClipboard*>(&Service<Clipboard>::get()), nullptr);

  int writes = 0;
  // The returned reference is to the installed object itself, so it is good just while that object
  // stays alive.
  CountingClipboard& counting = Service<Clipboard>::emplace<CountingClipboard>(&writes);
  EXPECT_EQ(&Service<Clipboard>::get(), &counting);
  Service<Clipboard>::get().setText("x");
  EXPECT_EQ(writes, 1);
  // A fresh default, not the one from before.
  Service<Clipboard>::install(nullptr);
  EXPECT_EQ(Service<Clipboard>::get().text(), "");

  Service<ScreenSleep>::reset();
  EXPECT_EQ(Service<ScreenSleep>::get().sleepTimeout(), ScreenSleep::kSystemSetting);
  Service<ScreenSleep>::get().setSleepTimeout(ScreenSleep::kNeverSleep);
  EXPECT_EQ(Service<ScreenSleep>::get().sleepTimeout(), ScreenSleep::kNeverSleep);
  // Resetting drops the changed timeout along with the object that held it.
  Service<ScreenSleep>::reset();
  EXPECT_EQ(Service<ScreenSleep>::get().sleepTimeout(), ScreenSleep::kSystemSetting);
}

// A holder of the service it was built with keeps a live object after a replacement.
TEST(Service, SharedHandleOutlivesAReplacement) {
  int writes = 0;
  Service<Clipboard>::install(std::make_shared<CountingClipboard>(&writes));
  // A second owner: the reset below releases the service's share, but this one keeps the object
  // alive.
  std::shared_ptr<Clipboard> held = Service<Clipboard>::shared();
  Service<Clipboard>::reset();
  held->setText("still here");
  EXPECT_EQ(held->text(), "still here");
  EXPECT_EQ(writes, 1);
  // The write through the held handle does not reach the new default.
  EXPECT_EQ(Service<Clipboard>::get().text(), "");
}
