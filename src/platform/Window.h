#pragma once
// The game window: SDL2 video with an OpenGL 3.3 core context (OpenGL ES 3.0 where desktop GL
// is not offered), vsync, high-DPI drawable size fed to engine::Screen, fullscreen toggle. The
// toggle covers the whole display with or without a window manager and going back restores
// the window's own position and size.
// With SDL_VIDEODRIVER=offscreen it renders through EGL without any display server.
#include <memory>
#include <string>

struct SDL_Window;

namespace qb::platform {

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
