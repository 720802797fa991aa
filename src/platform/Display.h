#pragma once
// Everything a windowed or offscreen run shares: the window with its GL context, the
// renderer, text and input, and the frame loop that feeds the engine real frame times. This is
// where the window modes put the platform and the renderer together, and with the glyph source
// (TtfGlyphSource, behind render::GlyphSource) one of only two places the platform layer sees
// the renderer; the renderer never sees the platform.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/DisplaySettings.h"
#include "platform/FrameTimes.h"
#include "platform/InputRouter.h"
#include "platform/TtfGlyphSource.h"
#include "platform/Window.h"
#include "render/RenderSystem.h"
#include "render/Renderer.h"
#include "render/TextLayout.h"

namespace qb::platform {

class Display {
 public:
  // Opens the window and builds the renderer, painting the pictures `looks` describes; null
  // with a one-line reason on failure.
  static std::unique_ptr<Display> open(const WindowOptions& options, std::string* error,
                                       const render::PictureLooks& looks = {});

  // Puts the SDL services behind the engine's interfaces: the SDL_mixer audio backend (clips
  // from soundsDirectory()), clipboard, screen sleep and system language.
  static void installServices();
  // $QUILLBAR_SOUNDS_DIR, else "sounds" beside the executable, else the build's own folder.
  static std::string soundsDirectory();

  // Read when the loop starts; open() fills it from the environment.
  DisplaySettings settings;

  Window& window() { return *window_; }
  render::Renderer& renderer() { return renderer_; }
  render::TextLayout& text() { return text_; }
  TtfGlyphSource& glyphs() { return glyphs_; }
  InputRouter& input() { return input_; }

  // The engine's render system, added on first use.
  render::RenderSystem& attach(engine::Engine& engine);

  // Pumps events, steps the engine by real time and presents, until the window closes (or,
  // with maxSeconds > 0, until that much real time has passed), then calls done. Pointer
  // events go to the engine's EventSystem, keys and gamepad to its joystick input. Frames are
  // paced by vsync or the settings' cap; while the window is hidden, minimised or has lost the
  // focus the game waits for events, neither stepping nor drawing (it redraws when uncovered).
  // On the desktop this returns after done; in the browser it returns at once and the
  // browser calls each turn, so what the loop uses must outlive the caller (done may free it,
  // this display included).
  void runLoop(engine::Engine& engine, double maxSeconds = 0, std::function<void()> done = {});
  // Called when the window loses the input focus or the app goes to the background (the
  // moment a phone may end it): the game saves then.
  std::function<void()> onFocusLost;
  // Asked every turn of the loop, also while the window is hidden and the engine rests: true
  // ends the loop as a close does (the window mode's SIGTERM).
  std::function<bool()> stopRequested;
  // Draws the engine's current scene once and returns the pixels (top row first).
  std::vector<uint8_t> capture(engine::Engine& engine);

  ~Display();
#ifdef __EMSCRIPTEN__
  // The page is hidden or closing (the browser build's form of the app going to the
  // background).
  void pageHidden();
#endif

 private:
  struct Loop;
  // One turn of the loop: what to wait before the next (untilEvent: at most that long, or
  // until an event comes) and whether the loop has ended.
  struct Turn {
    bool done;
    double sleep;
    bool untilEvent;
  };
  Display();
  void wireInput(engine::Engine& engine);
  void beginLoop(engine::Engine& engine, double maxSeconds, std::function<void()> done);
  Turn step();
  void endLoop();
  void onWindowEvent(const SDL_Event& e);
  void updateGeometry();
  std::unique_ptr<Loop> loop_;
  std::unique_ptr<Window> window_;
  render::Renderer renderer_;
  TtfGlyphSource glyphs_;
  render::TextLayout text_;
  InputRouter input_;
  // Start-up marks in ms since the process began: window asked for, window open, renderer
  // ready (the first frame is logged against them).
  std::vector<double> startMarks_;
  bool shown_ = false;  // a frame has been swapped on screen
  FrameTimes frameTimes_;
};

}  // namespace qb::platform
