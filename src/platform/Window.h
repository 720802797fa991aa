#pragma once
// The game window: SDL2 video with an OpenGL 3.3 core context (OpenGL ES 3.0 where desktop GL
// is not offered), vsync, high-DPI drawable size fed to engine::Screen, fullscreen toggle. The
// toggle covers the whole display with or without a window manager and going back restores
// the window's own position and size.
// With SDL_VIDEODRIVER=offscreen it renders through EGL without any display server.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace qb::platform {

// A window's place on the desktop, in window points (x, y: its top-left corner).
struct WindowPlace {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowPlace&) const = default;
};

// The place a window wanted at `want` takes inside a display's usable area: shrunk to fit with
// its shape kept (and its frame, `frameTop` points above it and `frameSide` on each side), then
// moved so none of it is off the area. A want without a size keeps the size and is centred.
WindowPlace fitWindow(WindowPlace want, WindowPlace area, int frameTop = 0, int frameSide = 0);
// "x,y,w,h", and back; none for a text that is not four numbers with a positive size.
std::string placeText(const WindowPlace& p);
std::optional<WindowPlace> placeFromText(std::string_view text);

struct WindowOptions {
  std::string title = "Quillbar";
  int width = 1280, height = 720;
  bool vsync = true;
  bool hidden = false;
  // SDL falls back to its offscreen driver when no display is found. A window nobody can see
  // is only wanted when asked for (screenshots, tests, SDL_VIDEODRIVER=offscreen).
  bool allowOffscreen = false;
  // Render through SDL's offscreen driver (EGL, no display server) unless SDL_VIDEODRIVER
  // names another; implies allowOffscreen.
  bool offscreen = false;
  // Ask for OpenGL ES 3.0 first (what phones have); desktop GL 3.3 core is the fallback.
  bool preferGles = false;
};

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Null with a one-line reason when there is no display or no usable GL context.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error);

  bool gles() const { return gles_; }
  void swap();
  // The windowed place (also while fullscreen: the place it goes back to).
  WindowPlace place() const;
  // Moves and sizes the window to `p`, fitted into the usable area of the display it is on.
  void setPlace(const WindowPlace& p);
  // The usable area (without panels and docks) of the display the window is on, or of the
  // first display before there is a window.
  WindowPlace usableArea() const;
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Whether a swap interval was accepted (the swap may still not wait: see FramePacer).
  bool vsync() const { return vsync_; }
  // The refresh rate of the display the window is on; 0 when the display does not say.
  int refreshRate() const;
  // Reads the drawable size and hands it to engine::Screen; returns true if it changed.
  bool refreshSize();
  int drawableWidth() const { return width_; }
  int drawableHeight() const { return height_; }
  // Window points to drawable pixels (they differ on high-DPI screens).
  float pixelScale() const { return pixelScale_; }
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool fullscreen_ = false;
  bool vsync_ = false;
  int savedX_ = 0, savedY_ = 0, savedW_ = 0, savedH_ = 0;
  int width_ = 0, height_ = 0;
  float pixelScale_ = 1.0f;
};

}  // namespace qb::platform
