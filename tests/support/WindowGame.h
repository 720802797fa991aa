#pragma once
// What the tests that play the built game in a real window share: their own X server, the
// game's process, xdotool, and tear-down that ends both even when an ASSERT leaves early.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "support/TempDir.h"

namespace qb::test {

class WindowGameTest : public ::testing::Test {
 protected:
  explicit WindowGameTest(std::string_view dirTag) : dir_(dirTag) {}
  void TearDown() override;

  // Starts the X server with that screen; false when it does not answer.
  bool startX(const std::string& screen = "1280x720x24");
  // Should this test process die without its tear-down (a sanitizer abort), a watchdog still
  // ends the server and the game.
  void watchGame() const;
  // An xdotool command line on this server, its output to nowhere.
  std::string x(const std::string& args) const;
  // The id of the game's window; "" while it is not there.
  std::string windowId() const;

  pid_t xvfb_ = -1, game_ = -1;
  std::string display_;
  // The game's store and trace, so a run leaves nothing behind.
  TempDir dir_;
};

}  // namespace qb::test
