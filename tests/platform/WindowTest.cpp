// Opening a window on SDL's offscreen driver by option alone, with nothing in the environment.
#if QB_HAS_WINDOW
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Window.h"

namespace qb::platform {
namespace {

// SDL_VIDEODRIVER unset for one test, put back after.
class NoDriverInEnvironment {
 public:
  NoDriverInEnvironment() {
    if (const char* v = std::getenv("SDL_VIDEODRIVER")) saved_ = v;
    unsetenv("SDL_VIDEODRIVER");
  }
  ~NoDriverInEnvironment() {
    if (saved_) setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
  }

 private:
  std::optional<std::string> saved_;
};

TEST(Window, TheOffscreenOptionPicksTheOffscreenDriverAndDoesNotStick) {
  NoDriverInEnvironment env;
  WindowOptions o;
  o.width = 64;
  o.height = 36;
  o.hidden = true;
  o.vsync = false;
  o.offscreen = true;
  std::string error;
  auto w = Window::open(o, &error);
  ASSERT_TRUE(w) << error;
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
  w.reset();
  // A later window without the option looks for a display again.
  o.offscreen = false;
  o.allowOffscreen = true;
  w = Window::open(o, &error);
  EXPECT_EQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), nullptr);
}

}  // namespace
}  // namespace qb::platform
#endif
