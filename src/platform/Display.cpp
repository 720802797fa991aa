#include "platform/Display.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiKeys.h"
#include "platform/SdlAudioBackend.h"
#include "platform/SdlDevice.h"

namespace qb::platform {

std::unique_ptr<Display> Display::open(const WindowOptions& options, std::string* error) {
  auto window = Window::open(options, error);
  if (!window) return nullptr;
  std::unique_ptr<Display> d(new Display());
  d->window_ = std::move(window);
  std::string why;
  if (!d->renderer_.init(d->window_->gles(), &why)) {
    if (error) *error = "the renderer cannot start: " + why;
    return nullptr;
  }
  engine::Log::info("window: " + render::Renderer::describeContext());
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
  input_.joystick = [&](glm::vec2 v) {
    if (auto* es = events()) es->setJoystickInput(v);
  };
  input_.focusLost = [&] {
    if (onFocusLost) onFocusLost();
  };
  input_.uiKey = [&](engine::UiKey k) {
    if (auto* keys = engine.system<engine::UiKeys>()) keys->press(k);
  };
  const double start = engine.clock().seconds();
  double last = start;
  while (running) {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_->handle(), &pw, &ph);
    window_->refreshSize();
    input_.setGeometry({pw, ph}, {window_->drawableWidth(), window_->drawableHeight()});
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        window_->refreshSize();
      // A player who looks away finds the fight waiting.
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        if (auto* keys = engine.system<engine::UiKeys>()) keys->press(engine::UiKey::Pause);
      input_.handle(e);
    }
    input_.endFrame();
    const double now = engine.clock().seconds();
    engine.frame(now - last);
    last = now;
    window_->swap();
    if (maxSeconds > 0 && now - start >= maxSeconds) running = false;
    if (auto* keys = engine.system<engine::UiKeys>(); keys && keys->quitRequested())
      running = false;
  }
}

std::vector<uint8_t> Display::capture(engine::Engine& engine) {
  window_->refreshSize();
  attach(engine).drawFrame();
  return renderer_.readPixels();
}

}  // namespace qb::platform
