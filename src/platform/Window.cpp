#include "platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/device/Screen.h"

namespace qb::platform {

WindowPlace fitWindow(WindowPlace want, WindowPlace area, int frameTop, int frameSide) {
  if (area.w <= 0 || area.h <= 0) return want;
  const int roomW = std::max(1, area.w - 2 * frameSide), roomH = std::max(1, area.h - frameTop);
  WindowPlace p = want;
  if (p.w <= 0 || p.h <= 0) return p;
  const double k =
      std::min({1.0, static_cast<double>(roomW) / p.w, static_cast<double>(roomH) / p.h});
  if (k < 1) {
    p.w = std::max(1, static_cast<int>(p.w * k));
    p.h = std::max(1, static_cast<int>(p.h * k));
  }
  p.x = std::clamp(p.x, area.x + frameSide, area.x + area.w - frameSide - p.w);
  p.y = std::clamp(p.y, area.y + frameTop, area.y + area.h - p.h);
  return p;
}

std::string placeText(const WindowPlace& p) {
  return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.w) + "," +
         std::to_string(p.h);
}

std::optional<WindowPlace> placeFromText(std::string_view text) {
  WindowPlace p;
  int* fields[] = {&p.x, &p.y, &p.w, &p.h};
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t end = i < 3 ? text.find(',', at) : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view part = text.substr(at, end - at);
    const auto r = std::from_chars(part.data(), part.data() + part.size(), *fields[i]);
    if (r.ec != std::errc() || r.ptr != part.data() + part.size()) return std::nullopt;
    at = end + 1;
  }
  if (p.w <= 0 || p.h <= 0) return std::nullopt;
  return p;
}

namespace {
WindowPlace usableOf(int display) {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0)
    if (SDL_GetDisplayBounds(display, &r) != 0) return {};
  return {r.x, r.y, r.w, r.h};
}
}  // namespace

WindowPlace Window::usableArea() const {
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  return usableOf(display < 0 ? 0 : display);
}

WindowPlace Window::place() const {
  if (fullscreen_) return {savedX_, savedY_, savedW_, savedH_};
  // A move the loop has not pumped yet (the player's last drag before a close) counts too.
  SDL_PumpEvents();
  WindowPlace p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.w, &p.h);
  return p;
}

void Window::setPlace(const WindowPlace& want) {
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
  const WindowPlace p = fitWindow(want, usableArea(), top, std::max(left, right));
  if (fullscreen_) {
    savedX_ = p.x;
    savedY_ = p.y;
    savedW_ = p.w;
    savedH_ = p.h;
    return;
  }
  SDL_SetWindowSize(window_, p.w, p.h);
  SDL_SetWindowPosition(window_, p.x, p.y);
  refreshSize();
}

Window::~Window() {
  // The context goes before its window, and both go before video shuts down. SDL counts subsystem
  // starts, so this quit balances the one in open().
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string* error) {
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  // A normal-priority hint: SDL_VIDEODRIVER in the environment still wins. Cleared otherwise,
  // so a later window in the same process looks for a display again.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, o.offscreen ? "offscreen" : nullptr);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !o.allowOffscreen && !o.offscreen &&
      !(asked && driver == asked)) {
    if (error) *error = "no display found";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  // Inside the usable area of the display, shrunk to fit: a small display never gets a window
  // placed partly off it. The frame is not known yet; a window manager adds it within the area.
  // An offscreen window (a screenshot) keeps the size asked for.
  WindowPlace start{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                    static_cast<int>(SDL_WINDOWPOS_CENTERED), o.width, o.height};
  if (driver != "offscreen" && driver != "dummy") {
    const WindowPlace area = usableOf(0);
    if (area.w > 0 && area.h > 0)
      start = fitWindow(
          {area.x + (area.w - o.width) / 2, area.y + (area.h - o.height) / 2, o.width, o.height},
          area);
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  struct Attempt {
    int profile, major, minor;
    bool gles;
  };
  std::vector<Attempt> attempts = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                   {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
  if (o.preferGles) std::swap(attempts[0], attempts[1]);
#ifdef __EMSCRIPTEN__
  attempts = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};  // WebGL 2 is all a browser has
#endif
  std::string lastError;
  for (const Attempt& a : attempts) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->window_ = SDL_CreateWindow(o.title.c_str(), start.x, start.y, start.w, start.h, flags);
    if (!w->window_) {
      lastError = SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->gles_ = a.gles;
      break;
    }
    lastError = SDL_GetError();
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) {
    if (error) *error = lastError;
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (o.vsync)
    w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  else
    SDL_GL_SetSwapInterval(0);
  w->refreshSize();
  return w;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void Window::toggleFullscreen() {
  if (!fullscreen_) {
    // Position and size are saved before anything changes, since afterwards SDL would report those
    // of the display.
    SDL_GetWindowPosition(window_, &savedX_, &savedY_);
    SDL_GetWindowSize(window_, &savedW_, &savedH_);
    // Without a window manager (a kiosk, a virtual X server) the fullscreen request alone
    // leaves the window as it was while SDL reports the display's size, so the frame drawn
    // for that size would be cropped: the window covers the display itself first.
    SDL_Rect bounds{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    // Fullscreen is left first, so that the border, size and position that follow apply to an
    // ordinary window.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    if (savedW_ > 0 && savedH_ > 0) SDL_SetWindowSize(window_, savedW_, savedH_);
    SDL_SetWindowPosition(window_, savedX_, savedY_);
  }
  fullscreen_ = !fullscreen_;
  refreshSize();
}

bool Window::refreshSize() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SDL_GetWindowSize(window_, &pw, &ph);
  // An empty drawable size is dropped before any field changes, so the last usable size stays in
  // force here and in engine::Screen.
  if (w <= 0 || h <= 0) return false;
  // A drawable 2560 wide in a window 1280 wide gives 2.0. Width alone decides the scale.
  pixelScale_ = pw > 0 ? static_cast<float>(w) / static_cast<float>(pw) : 1.0f;
  // Compared before the fields are overwritten; engine::Screen is told the size even when it is
  // the same.
  const bool changed = w != width_ || h != height_;
  width_ = w;
  height_ = h;
  engine::Screen::setSize(w, h);
  return changed;
}

}  // namespace qb::platform
