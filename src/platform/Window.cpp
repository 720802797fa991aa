#include "platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/device/Screen.h"

namespace qb::platform {

Window::~Window() {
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
  // A display smaller than the asked size would crop the view (the money bar, the settings):
  // the window shrinks to fit it at the same shape.
  int width = o.width, height = o.height;
  SDL_Rect usable{};
  if (driver != "offscreen" && driver != "dummy" && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
      usable.w > 0 && usable.h > 0 && (width > usable.w || height > usable.h)) {
    const double k =
        std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
    width = std::max(1, static_cast<int>(width * k));
    height = std::max(1, static_cast<int>(height * k));
  }
  std::unique_ptr<Window> w(new Window());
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
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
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
  if (w <= 0 || h <= 0) return false;
  pixelScale_ = pw > 0 ? static_cast<float>(w) / static_cast<float>(pw) : 1.0f;
  const bool changed = w != width_ || h != height_;
  width_ = w;
  height_ = h;
  engine::Screen::setSize(w, h);
  return changed;
}

}  // namespace qb::platform
