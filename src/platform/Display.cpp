#include "platform/Display.h"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiKeys.h"
#include "platform/FramePacer.h"
#include "platform/SdlAudioBackend.h"
#include "platform/SdlDevice.h"
#include "platform/StartClock.h"
#include "render/RenderScaleGovernor.h"

namespace qb::platform {
namespace {
// After this long without input, a still world's interface and camera motion are drawn only
// kIdleDrawsPerSecond times a second (the game itself keeps its full rate).
constexpr double kIdleSeconds = 10;
constexpr double kIdleDrawsPerSecond = 2;

// Hands the heap that starting freed (shader compiles, pictures, loading the world) back.
void releaseIdleMemory() { malloc_trim(0); }
}  // namespace

std::unique_ptr<Display> Display::open(const WindowOptions& options, std::string* error,
                                       const render::PictureLooks& looks) {
  // Mesa starts a thread per core and each thread that allocates would get its own malloc
  // arena; two arenas serve this game as well and keep megabytes of half-used heaps away.
  mallopt(M_ARENA_MAX, 2);
  const double t0 = msSinceProcessStart();
  auto window = Window::open(options, error);
  if (!window) return nullptr;
  const double t1 = msSinceProcessStart();
  std::unique_ptr<Display> d(new Display());
  d->startMarks_ = {t0, t1};
  d->settings = DisplaySettings::fromEnvironment();
  d->window_ = std::move(window);
  std::string why;
  if (!d->renderer_.init(d->window_->gles(), &why, looks)) {
    if (error) *error = "the renderer cannot start: " + why;
    return nullptr;
  }
  engine::Log::info("window: " + render::Renderer::describeContext());
  d->startMarks_.push_back(msSinceProcessStart());
  return d;
}

std::string Display::soundsDirectory() {
  if (const char* d = std::getenv("QUILLBAR_SOUNDS_DIR"); d && *d) return d;
  if (char* base = SDL_GetBasePath()) {
    const std::filesystem::path p = std::filesystem::path(base) / "sounds";
    SDL_free(base);
    if (std::filesystem::is_directory(p)) return p.string();
  }
  return QB_SOUNDS_DIR;
}

void Display::installServices() {
  engine::AudioClipLibrary::global().setDirectory(soundsDirectory());
  engine::Service<engine::AudioBackend>::emplace<SdlAudioBackend>();
  installSdlDevice();
}

render::RenderSystem& Display::attach(engine::Engine& engine) {
  if (auto* s = engine.system<render::RenderSystem>()) return *s;
  return engine.addSystem<render::RenderSystem>(engine, renderer_, text_);
}

void Display::runLoop(engine::Engine& engine, double maxSeconds) {
  bool running = true;
  input_.quit = [&] { running = false; };
  input_.fullscreen = [&] { window_->toggleFullscreen(); };
  auto events = [&engine] { return engine.system<engine::EventSystem>(); };
  input_.pointer.down = [&](int id, glm::vec2 p) {
    if (auto* es = events()) es->pointerDown(id, p);
  };
  input_.pointer.move = [&](int id, glm::vec2 p) {
    if (auto* es = events()) es->pointerMove(id, p);
  };
  input_.pointer.up = [&](int id, glm::vec2 p) {
    if (auto* es = events()) es->pointerUp(id, p);
  };
  input_.pointer.wheel = [&](glm::vec2 p, float lines) {
    if (auto* es = events()) es->wheel(p, lines);
  };
  input_.joystick = [&](glm::vec2 v) {
    if (auto* es = events()) es->setJoystickInput(v);
  };
  input_.focusLost = [&] {
    // A player who looks away finds the fight waiting.
    if (auto* keys = engine.system<engine::UiKeys>()) keys->press(engine::UiKey::Pause);
    if (onFocusLost) onFocusLost();
  };
  input_.uiKey = [&](engine::UiKey k) {
    if (auto* keys = engine.system<engine::UiKeys>()) keys->press(k);
  };
  const int refresh =
      window_->refreshRate() > 0 ? window_->refreshRate() : settings.fallbackRefresh;
  const double cap = settings.frameCap == 0 ? refresh : settings.frameCap;
  FramePacer pacer(refresh, cap, window_->vsync());
  render::RenderScaleGovernor governor(settings.renderScale);
  renderer_.setRenderScale(governor.scale());
  const Uint32 startFlags = SDL_GetWindowFlags(window_->handle());
  bool hidden = (startFlags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
  bool unfocused = false;  // only a real focus-out counts: without a window manager none comes
  bool exposed = false;
  auto onWindowEvent = [&](const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
        hidden = true;
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        hidden = false;
        exposed = true;  // what was drawn while unmapped is gone
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        exposed = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        unfocused = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        unfocused = false;
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        window_->refreshSize();
        break;
      default:
        break;
    }
  };
  auto updateGeometry = [&] {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_->handle(), &pw, &ph);
    window_->refreshSize();
    input_.setGeometry({pw, ph}, {window_->drawableWidth(), window_->drawableHeight()});
  };
  const double loopStart = msSinceProcessStart();
  render::RenderSystem& renders = attach(engine);
  renders.skipUnchanged = true;
  // Once the game runs, and again now and then.
  double nextTrim = engine.clock().seconds() + 3;
  double lastInput = engine.clock().seconds();
  auto noteInput = [&](const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
      case SDL_MOUSEWHEEL:
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
      case SDL_CONTROLLERAXISMOTION:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_WINDOWEVENT:
        lastInput = engine.clock().seconds();
        break;
      default:
        break;
    }
  };
  const double start = engine.clock().seconds();
  double last = start;
  bool wasPaused = false;
  while (running) {
    if (stopRequested && stopRequested()) break;
    if (hidden || unfocused) {
      if (maxSeconds > 0 && engine.clock().seconds() - start >= maxSeconds) break;
      // Asleep until something happens; a quarter second at most, for the time limit.
      wasPaused = true;
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, 250)) {
        do {
          onWindowEvent(e);
          input_.handle(e);
        } while (running && SDL_PollEvent(&e));
      }
      if (exposed && !hidden && running) {
        updateGeometry();
        renders.drawFrame();
        window_->swap();
      }
      exposed = false;
      continue;
    }
    if (wasPaused) {
      // The pause is not game time, nor a slow frame.
      wasPaused = false;
      last = engine.clock().seconds();
      lastInput = last;
      pacer.restart(last);
      governor.restartWindow();
      renders.invalidate();
    }
    const double frameBegan = engine.clock().seconds();
    updateGeometry();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      onWindowEvent(e);
      noteInput(e);
      input_.handle(e);
    }
    renders.idleDrawInterval =
        engine.clock().seconds() - lastInput > kIdleSeconds ? 1.0 / kIdleDrawsPerSecond : 0;
    // The first second draws every frame: frames drawn before the window was on screen may
    // have been dropped by the display server without an expose event to say so.
    if (exposed || engine.clock().seconds() - start < 1.0) renders.invalidate();
    exposed = false;
    input_.endFrame();
    const double now = engine.clock().seconds();
    engine.frame(now - last);
    last = now;
    if (maxSeconds > 0 && now - start >= maxSeconds) running = false;
    if (auto* keys = engine.system<engine::UiKeys>(); keys && keys->quitRequested())
      running = false;
    if (!renders.drewLastFrame()) {
      // Nothing changed on screen: the shown picture stays and no swap waits for the display.
      const double idle = pacer.afterIdleFrame(engine.clock().seconds());
      if (idle > 0) std::this_thread::sleep_for(std::chrono::duration<double>(idle));
      continue;
    }
    window_->swap();
    frameTimes_.add(engine.clock().seconds() - frameBegan);
    if (startMarks_.size() == 3) {
      const double shown = msSinceProcessStart();
      const std::vector<double>& m = startMarks_;
      engine::Log::infof(
          "start: first frame {:.0f} ms after the process began ({:.0f} ms to the window, "
          "window and context {:.0f}, renderer {:.0f}, world {:.0f}, first frame {:.0f})",
          shown, m[0], m[1] - m[0], m[2] - m[1], loopStart - m[2], shown - loopStart);
      startMarks_.push_back(shown);
    }
    const double sleep = pacer.afterSwap(engine.clock().seconds());
    if (pacer.lastInterval() > 0 && governor.addFrame(pacer.lastInterval(), pacer.period())) {
      renderer_.setRenderScale(governor.scale());
      engine::Log::infof(
          "render: frames keep missing {:.0f} ms ({:.0f} % of them); the scene "
          "is drawn at {:.0f} % from now",
          pacer.period() * 1000, governor.lastSlowShare() * 100, governor.scale() * 100);
    }
    if (engine.clock().seconds() >= nextTrim) {
      releaseIdleMemory();
      nextTrim = engine.clock().seconds() + 30;
    }
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
  }
  engine::Log::info(frameTimes_.summary());
}

std::vector<uint8_t> Display::capture(engine::Engine& engine) {
  window_->refreshSize();
  attach(engine).drawFrame();
  return renderer_.readPixels();
}

}  // namespace qb::platform
