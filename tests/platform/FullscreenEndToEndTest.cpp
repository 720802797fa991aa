// The game in a real window under Xvfb at 1920 x 1080 without a window manager: F11 and
// Alt+Enter cover the whole screen with the whole view and the HUD laid out for that size, and
// going back restores the window exactly. The picture itself is read back from the X server.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/Processes.h"
#include "support/WindowGame.h"

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define QB_HAVE_XLIB 1
#endif

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qb::test::have;
using qb::test::lastLine;
using qb::test::output;
using qb::test::spawn;
using qb::test::within;

struct Geometry {
  int x = -1, y = -1, w = -1, h = -1;
  bool operator==(const Geometry&) const = default;
};

// The last skill button's rectangle in the trace: x0, y0, x1, y1 in drawable pixels, y up.
std::vector<int> skillRect(const std::string& line) {
  std::smatch m;
  if (!std::regex_search(
          line, m, std::regex(R"("Canvas/skillBar/skill_3","rect":\[(\d+),(\d+),(\d+),(\d+)\])")))
    return {};
  return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

#ifdef QB_HAVE_XLIB
// The window's picture as 0xRRGGBB values, read through libX11 loaded at run time (the tests
// do not link against X).
class XPicture {
 public:
  explicit XPicture(const std::string& display) {
    lib_ = dlopen("libX11.so.6", RTLD_NOW);
    if (!lib_) return;
    open_ = reinterpret_cast<decltype(open_)>(dlsym(lib_, "XOpenDisplay"));
    close_ = reinterpret_cast<decltype(close_)>(dlsym(lib_, "XCloseDisplay"));
    get_ = reinterpret_cast<decltype(get_)>(dlsym(lib_, "XGetImage"));
    if (open_ && close_ && get_) dpy_ = open_(display.c_str());
  }
  ~XPicture() {
    if (dpy_) close_(dpy_);
    if (lib_) dlclose(lib_);
  }
  bool ok() const { return dpy_ != nullptr; }
  // Samples a grid of gw x gh points spread over a w x h window.
  std::vector<unsigned long> grid(unsigned long window, int w, int h, int gw, int gh) const {
    std::vector<unsigned long> px;
    XImage* img = get_(dpy_, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                       AllPlanes, ZPixmap);
    if (!img) return px;
    for (int j = 0; j < gh; ++j)
      for (int i = 0; i < gw; ++i)
        px.push_back(img->f.get_pixel(img, (2 * i + 1) * w / (2 * gw), (2 * j + 1) * h / (2 * gh)) &
                     0xFFFFFF);
    img->f.destroy_image(img);
    return px;
  }

 private:
  void* lib_ = nullptr;
  Display* (*open_)(const char*) = nullptr;
  int (*close_)(Display*) = nullptr;
  XImage* (*get_)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
  Display* dpy_ = nullptr;
};

// Mean difference per channel between two sampled pictures.
double difference(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
  if (a.size() != b.size() || a.empty()) return 1e9;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int s : {0, 8, 16})
      sum += std::abs(static_cast<int>((a[i] >> s) & 255) - static_cast<int>((b[i] >> s) & 255));
  return sum / (a.size() * 3.0);
}
#endif

class FullscreenEndToEndTest : public qb::test::WindowGameTest {
 protected:
  FullscreenEndToEndTest() : WindowGameTest("fullscreen") {}
  Geometry geometry() const {
    const std::string info = output("DISPLAY=" + display_ + " xwininfo -id " + window_);
    Geometry g;
    std::smatch m;
    auto field = [&](const char* name) {
      return std::regex_search(info, m, std::regex(std::string(name) + R"(:\s+(-?\d+))"))
                 ? std::stoi(m[1])
                 : -1;
    };
    g.x = field("Absolute upper-left X");
    g.y = field("Absolute upper-left Y");
    g.w = field("Width");
    g.h = field("Height");
    return g;
  }
  std::string window_;
};
}  // namespace

TEST_F(FullscreenEndToEndTest, F11AndAltEnterCoverTheScreenWithTheWholeViewAndGoBackExactly) {
  if (!have("Xvfb") || !have("xdotool") || !have("xwininfo"))
    GTEST_SKIP() << "Xvfb, xdotool and xwininfo are needed";
  ASSERT_TRUE(startX("1920x1080x24")) << "no X server came up";

  const fs::path trace = dir_ / "trace.jsonl";
  const std::string game = std::string(QB_BINARY_DIR) + "/quillbar";
  game_ = spawn("DISPLAY=" + display_ + " SDL_VIDEODRIVER=x11" +
                " SDL_AUDIODRIVER=dummy QUILLBAR_DATA_DIR=" + dir_.path.string() + " exec " + game +
                " --level 1 --difficulty 1 --trace " + trace.string() + " --quit-after 90");
  ASSERT_GT(game_, 0);
  watchGame();
  ASSERT_TRUE(within(30s, [&] { return !skillRect(lastLine(trace)).empty(); })) << lastLine(trace);
  ASSERT_TRUE(within(30s, [&] { return !(window_ = windowId()).empty(); }));
  const Geometry windowed = geometry();
  ASSERT_EQ(windowed.w, 1280);
  ASSERT_EQ(windowed.h, 720);
  const std::vector<int> small = skillRect(lastLine(trace));
  ASSERT_LE(small[2], 1280);

#ifdef QB_HAVE_XLIB
  XPicture picture(display_);
  const unsigned long win = std::stoul(window_);
  std::vector<unsigned long> before;
  // The first frames may still be on their way to the server, and the fight's opening (the
  // weapon rising, the wave banner) still moving: wait for a real picture that holds still.
  if (picture.ok()) {
    EXPECT_TRUE(within(20s, [&] {
      const std::vector<unsigned long> first = picture.grid(win, 1280, 720, 64, 36);
      std::this_thread::sleep_for(500ms);
      before = picture.grid(win, 1280, 720, 64, 36);
      return std::set<unsigned long>(before.begin(), before.end()).size() > 20 &&
             difference(first, before) < 6.0;
    }));
  }
#endif

  for (const char* keys : {"F11", "alt+Return"}) {
    SCOPED_TRACE(keys);
    ASSERT_EQ(std::system(x("windowfocus --sync " + window_ + " key " + keys).c_str()), 0);
    EXPECT_TRUE(within(5s, [&] { return geometry() == Geometry{0, 0, 1920, 1080}; }));
    // The HUD is laid out for the new size: the skill bar keeps to the bottom right corner.
    EXPECT_TRUE(within(5s, [&] {
      const auto r = skillRect(lastLine(trace));
      return !r.empty() && r[2] > 1700 && r[2] <= 1920 && r[1] < 100;
    })) << lastLine(trace);
#ifdef QB_HAVE_XLIB
    if (picture.ok()) {
      // The same view at the larger size: sampled at the same relative points it matches the
      // windowed picture (only monsters and particles moved meanwhile); a cropped or
      // misplaced frame differs all over.
      double d = 0;
      EXPECT_TRUE(within(5s,
                         [&] {
                           d = difference(before, picture.grid(win, 1920, 1080, 64, 36));
                           return d < 12.0;
                         }))
          << "mean difference " << d;
    }
#endif
    ASSERT_EQ(std::system(x("windowfocus --sync " + window_ + " key " + keys).c_str()), 0);
    EXPECT_TRUE(within(5s, [&] { return geometry() == windowed; }));
    EXPECT_TRUE(within(5s, [&] { return skillRect(lastLine(trace)) == small; })) << lastLine(trace);
#ifdef QB_HAVE_XLIB
    if (picture.ok()) {
      double d = 0;
      EXPECT_TRUE(within(5s,
                         [&] {
                           d = difference(before, picture.grid(win, 1280, 720, 64, 36));
                           return d < 12.0;
                         }))
          << "mean difference " << d;
    }
#endif
  }
}
