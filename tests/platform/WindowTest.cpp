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

// A window that does not fit shrinks with its shape kept, and none of it is off the area
// (frame included); one that fits keeps its size and only moves as far as it must.
TEST(Window, APlaceIsFittedIntoTheUsableArea) {
  struct Case {
    WindowPlace want, area;
    int top, side;
    WindowPlace got;
  };
  const Case cases[] = {
      // The reported fault: 1280 x 720 centred on a 960 x 540 display sat at -160, -90.
      {{-160, -90, 1280, 720}, {0, 0, 960, 540}, 0, 0, {0, 0, 960, 540}},
      // A panel takes the top 30 points and the frame 20 more: shrunk to 490 high.
      {{0, 0, 1280, 720}, {0, 30, 960, 510}, 20, 0, {0, 50, 871, 490}},
      // Fits: kept, only pulled back inside from the right and the bottom.
      {{900, 600, 640, 360}, {0, 0, 1280, 720}, 0, 0, {640, 360, 640, 360}},
      // On a second display to the right, left where it is.
      {{1400, 100, 800, 450}, {1280, 0, 1920, 1080}, 0, 0, {1400, 100, 800, 450}},
      // An area that says nothing leaves the place alone.
      {{-50, -50, 800, 450}, {0, 0, 0, 0}, 0, 0, {-50, -50, 800, 450}},
  };
  for (const Case& c : cases) {
    const WindowPlace p = fitWindow(c.want, c.area, c.top, c.side);
    EXPECT_EQ(p, c.got) << placeText(c.want) << " in " << placeText(c.area) << " gave "
                        << placeText(p);
  }
}

TEST(Window, APlaceReadsBackFromItsTextAndBadTextIsRefused) {
  const WindowPlace p{-20, 35, 1024, 576};
  EXPECT_EQ(placeFromText(placeText(p)), p);
  for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,2,3,4", "1,2,0,4", "1,2,-3,4", "1, 2,3,4"})
    EXPECT_FALSE(placeFromText(bad)) << bad;
}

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
