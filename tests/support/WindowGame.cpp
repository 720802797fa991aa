/*
 * Holds the X server and the game process of a window test, ends them in TearDown() and builds the
 * xdotool commands that act on that display.
 */
#include "support/WindowGame.h"

#include <signal.h>
#include <unistd.h>

#include "support/Processes.h"
#include "support/Xvfb.h"

namespace qb::test {

void WindowGameTest::TearDown() {
  // The ids start at -1, and kill() with -1 would signal every process it is allowed to.
  if (game_ > 0) kill(game_, SIGTERM);
  if (xvfb_ > 0) kill(xvfb_, SIGTERM);
}

bool WindowGameTest::startX(const std::string& screen) {
  display_ = startXvfb(screen, dir_.path, xvfb_);
  return !display_.empty();
}

void WindowGameTest::watchGame() const {
  // Both ids are written into the command now, so call this after the server and the game have
  // started.
  spawn("sh -c 'while kill -0 " + std::to_string(getpid()) +
        " 2>/dev/null; do sleep 1; done; kill " + std::to_string(xvfb_) + " " +
        std::to_string(game_) + " 2>/dev/null'");
}

std::string WindowGameTest::x(const std::string& args) const {
  return "DISPLAY=" + display_ + " xdotool " + args + " >/dev/null 2>&1";
}

std::string WindowGameTest::windowId() const {
  const std::string ids = output("DISPLAY=" + display_ + " xdotool search --name Quillbar");
  return ids.substr(0, ids.find('\n'));
}

}  // namespace qb::test
