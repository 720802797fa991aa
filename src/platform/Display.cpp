#include "platform/Display.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/storage/FolderLock.h"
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
void releaseIdleMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}
}  // namespace

Display::Display() : text_(&glyphs_) {}
Display::~Display() = default;

std::unique_ptr<Display> Display::open(const WindowOptions& options, std::string* error,
                                       const render::PictureLooks& looks) {
  // Mesa starts a thread per core and each thread that allocates would get its own malloc
  // arena; two arenas serve this game as well and keep megabytes of half-used heaps away.
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 2);
#endif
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
  d->renderer_.setAntialias(d->settings.antialias);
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

// What one run of the loop keeps between its turns.
struct Display::Loop {
  Loop(double refreshHz, double capHz, bool vsync, double renderScale, bool antialias)
      : pacer(refreshHz, capHz, vsync), governor(renderScale, antialias) {}
  engine::Engine* engine = nullptr;
  render::RenderSystem* renders = nullptr;
  double maxSeconds = 0;
  std::function<void()> done;
  bool running = true;
  FramePacer pacer;
  render::RenderScaleGovernor governor;
  bool hidden = false;
  bool unfocused = false;  // only a real focus-out counts: without a window manager none comes
  bool exposed = false;
  bool wasPaused = false;
  double loopStart = 0, start = 0, last = 0, nextTrim = 0, lastInput = 0;
};

void Display::wireInput(engine::Engine& engine) {
  input_.windowId = SDL_GetWindowID(window_->handle());
  input_.quit = [this] { loop_->running = false; };
  input_.fullscreen = [this] { window_->toggleFullscreen(); };
  auto events = [&engine] { return engine.system<engine::EventSystem>(); };
  input_.pointer.down = [events](int id, glm::vec2 p) {
    if (auto* es = events()) es->pointerDown(id, p);
  };
  input_.pointer.move = [events](int id, glm::vec2 p) {
    if (auto* es = events()) es->pointerMove(id, p);
  };
  input_.pointer.up = [events](int id, glm::vec2 p) {
    if (auto* es = events()) es->pointerUp(id, p);
  };
  input_.pointer.wheel = [events](glm::vec2 p, float lines) {
    if (auto* es = events()) es->wheel(p, lines);
  };
  input_.joystick = [events](glm::vec2 v) {
    if (auto* es = events()) es->setJoystickInput(v);
  };
  input_.focusLost = [this, &engine] {
    // A player who looks away finds the fight waiting.
    if (auto* keys = engine.system<engine::UiKeys>()) keys->press(engine::UiKey::Pause);
    if (onFocusLost) onFocusLost();
  };
  input_.uiKey = [&engine](engine::UiKey k) {
    if (auto* keys = engine.system<engine::UiKeys>()) keys->press(k);
  };
}

void Display::beginLoop(engine::Engine& engine, double maxSeconds, std::function<void()> done) {
  const int refresh =
      window_->refreshRate() > 0 ? window_->refreshRate() : settings.fallbackRefresh;
  const double cap = settings.frameCap == 0 ? refresh : settings.frameCap;
  // Measured on two cores of a software rasteriser, the edge pass costs as much as the whole
  // scene: such a window starts without it instead of losing its first frames to it.
  bool antialias = settings.antialias;
  if (antialias && !settings.antialiasChosen && render::Renderer::softwareContext()) {
    antialias = false;
    engine::Log::info(
        "render: a software renderer; the scene's edges are not smoothed (QUILLBAR_ANTIALIAS=1 "
        "turns it on)");
  }
  loop_ = std::make_unique<Loop>(refresh, cap, window_->vsync(), settings.renderScale, antialias);
  Loop& l = *loop_;
  l.engine = &engine;
  l.maxSeconds = maxSeconds;
  l.done = std::move(done);
  wireInput(engine);
  renderer_.setRenderScale(l.governor.scale());
  renderer_.setAntialias(l.governor.antialias());
  const Uint32 startFlags = SDL_GetWindowFlags(window_->handle());
  l.hidden = (startFlags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
  l.loopStart = msSinceProcessStart();
  l.renders = &attach(engine);
  l.renders->skipUnchanged = true;
  // Once the game runs, and again now and then.
  l.nextTrim = engine.clock().seconds() + 3;
  l.lastInput = engine.clock().seconds();
  l.start = engine.clock().seconds();
  l.last = l.start;
}

void Display::onWindowEvent(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT || e.window.windowID != input_.windowId) return;
  Loop& l = *loop_;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      l.hidden = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      l.hidden = false;
      l.exposed = true;  // what was drawn while unmapped is gone
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      l.exposed = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      l.unfocused = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      l.unfocused = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      window_->refreshSize();
      break;
    default:
      break;
  }
}

void Display::updateGeometry() {
  int pw = 0, ph = 0;
  SDL_GetWindowSize(window_->handle(), &pw, &ph);
  window_->refreshSize();
  input_.setGeometry({pw, ph}, {window_->drawableWidth(), window_->drawableHeight()});
}

namespace {
bool isInput(const SDL_Event& e) {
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
      return true;
    default:
      return false;
  }
}
}  // namespace

Display::Turn Display::step() {
  Loop& l = *loop_;
  engine::Engine& engine = *l.engine;
  render::RenderSystem& renders = *l.renders;
  if (!l.running || (stopRequested && stopRequested())) return {true, 0, false};
  if (l.hidden || l.unfocused) {
    if (l.maxSeconds > 0 && engine.clock().seconds() - l.start >= l.maxSeconds)
      return {true, 0, false};
    l.wasPaused = true;
    SDL_Event e;
    while (l.running && SDL_PollEvent(&e)) {
      onWindowEvent(e);
      input_.handle(e);
    }
    if (l.exposed && !l.hidden && l.running) {
      updateGeometry();
      renders.drawFrame();
      window_->swap();
    }
    l.exposed = false;
    // Asleep until something happens; a quarter second at most, for the time limit.
    return {!l.running, 0.25, true};
  }
  if (l.wasPaused) {
    // The pause is not game time, nor a slow frame.
    l.wasPaused = false;
    l.last = engine.clock().seconds();
    l.lastInput = l.last;
    l.pacer.restart(l.last);
    l.governor.restartWindow();
    renders.invalidate();
  }
  const double frameBegan = engine.clock().seconds();
  updateGeometry();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    onWindowEvent(e);
    if (isInput(e)) l.lastInput = engine.clock().seconds();
    input_.handle(e);
  }
  renders.idleDrawInterval =
      engine.clock().seconds() - l.lastInput > kIdleSeconds ? 1.0 / kIdleDrawsPerSecond : 0;
  // The first second draws every frame: frames drawn before the window was on screen may
  // have been dropped by the display server without an expose event to say so.
  if (l.exposed || engine.clock().seconds() - l.start < 1.0) renders.invalidate();
  l.exposed = false;
  input_.endFrame();
  const double now = engine.clock().seconds();
  engine.frame(now - l.last);
  l.last = now;
  if (l.maxSeconds > 0 && now - l.start >= l.maxSeconds) l.running = false;
  if (auto* keys = engine.system<engine::UiKeys>(); keys && keys->quitRequested())
    l.running = false;
  if (!renders.drewLastFrame()) {
    // Nothing changed on screen: the shown picture stays and no swap waits for the display.
    return {!l.running, l.pacer.afterIdleFrame(engine.clock().seconds()), false};
  }
  window_->swap();
  frameTimes_.add(engine.clock().seconds() - frameBegan);
  if (startMarks_.size() == 3) {
    const double shown = msSinceProcessStart();
    const std::vector<double>& m = startMarks_;
    engine::Log::infof(
        "start: first frame {:.0f} ms after the process began ({:.0f} ms to the window, "
        "window and context {:.0f}, renderer {:.0f}, world {:.0f}, first frame {:.0f})",
        shown, m[0], m[1] - m[0], m[2] - m[1], l.loopStart - m[2], shown - l.loopStart);
    startMarks_.push_back(shown);
  }
  const double sleep = l.pacer.afterSwap(engine.clock().seconds());
  if (l.pacer.lastInterval() > 0 && l.governor.addFrame(l.pacer.lastInterval(), l.pacer.period())) {
    renderer_.setRenderScale(l.governor.scale());
    renderer_.setAntialias(l.governor.antialias());
    engine::Log::infof(
        "render: frames keep missing {:.0f} ms ({:.0f} % of them); the scene "
        "is drawn at {:.0f} % {} from now",
        l.pacer.period() * 1000, l.governor.lastSlowShare() * 100, l.governor.scale() * 100,
        l.governor.antialias() ? "with smoothed edges" : "without edge smoothing");
  }
  if (engine.clock().seconds() >= l.nextTrim) {
    releaseIdleMemory();
    l.nextTrim = engine.clock().seconds() + 30;
  }
  return {!l.running, sleep, false};
}

void Display::endLoop() {
  engine::Log::info(frameTimes_.summary());
  std::function<void()> done = std::move(loop_->done);
  loop_.reset();
  // May end this display's owner, and with it the display: nothing after it touches this.
  if (done) done();
}

#ifdef __EMSCRIPTEN__
namespace {
Display* gLooping = nullptr;  // the display whose loop the browser drives

// The browser's form of the data folder's lock: tabs share one save folder, so the page takes
// the tab lock (navigator.locks) before it starts the game, and this asks whether it holds it
// (a run without the page, the unit tests under Node, has no tabs to share with).
class TabLock final : public engine::FolderLock {};
class TabLocker final : public engine::FolderLocker {
 public:
  Result lock(const std::filesystem::path&) override {
    Result r;
    if (EM_ASM_INT({ return Module["qbHoldsTabLock"] == false ? 0 : 1; })) {
      r.lock = std::make_unique<TabLock>();
      return r;
    }
    r.inUse = true;
    r.why = "the game is open in another tab of this browser";
    return r;
  }
};
// In place before any mode asks for the folder.
[[maybe_unused]] const bool kTabLockerInstalled = [] {
  engine::Service<engine::FolderLocker>::emplace<TabLocker>();
  return true;
}();
}  // namespace

// The page is being hidden or closed: the game saves as when its window loses the focus, and
// the page then writes the save folder out.
extern "C" EMSCRIPTEN_KEEPALIVE void qb_page_hidden() {
  if (gLooping) gLooping->pageHidden();
}

void Display::pageHidden() {
  if (loop_ && input_.focusLost) input_.focusLost();
}

void Display::runLoop(engine::Engine& engine, double maxSeconds, std::function<void()> done) {
  beginLoop(engine, maxSeconds, std::move(done));
  gLooping = this;
  // The browser calls each turn at its own frame rate; this returns at once.
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto* d = static_cast<Display*>(self);
        if (!d->step().done) return;
        emscripten_cancel_main_loop();
        gLooping = nullptr;
        d->endLoop();
      },
      this, 0, 0);
}
#else
void Display::runLoop(engine::Engine& engine, double maxSeconds, std::function<void()> done) {
  beginLoop(engine, maxSeconds, std::move(done));
  for (;;) {
    const Turn turn = step();
    if (turn.done) break;
    if (turn.untilEvent)
      SDL_WaitEventTimeout(nullptr, static_cast<int>(turn.sleep * 1000));
    else if (turn.sleep > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(turn.sleep));
  }
  endLoop();
}
#endif

std::vector<uint8_t> Display::capture(engine::Engine& engine) {
  window_->refreshSize();
  attach(engine).drawFrame();
  return renderer_.readPixels();
}

}  // namespace qb::platform
