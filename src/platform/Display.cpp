#include "platform/Display.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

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

render::RenderSystem& Display::attach(engine::Engine& engine) {
  system_ = &engine.addSystem<render::RenderSystem>(engine, renderer_, text_);
  return *system_;
}

void Display::runLoop(engine::Engine& engine) {
  bool running = true;
  input_.quit = [&] { running = false; };
  input_.fullscreen = [&] { window_->toggleFullscreen(); };
  double last = engine.clock().seconds();
  while (running) {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_->handle(), &pw, &ph);
    window_->refreshSize();
    input_.setGeometry({pw, ph}, {window_->drawableWidth(), window_->drawableHeight()});
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        window_->refreshSize();
      input_.handle(e);
    }
    input_.endFrame();
    const double now = engine.clock().seconds();
    engine.frame(now - last);
    last = now;
    window_->swap();
  }
}

std::vector<uint8_t> Display::capture(engine::Engine& engine) {
  window_->refreshSize();
  if (!system_) attach(engine);
  system_->drawFrame();
  return renderer_.readPixels();
}

}  // namespace qb::platform
