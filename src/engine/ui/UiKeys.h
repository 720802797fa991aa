#pragma once
// Keys that steer the UI without a pointer: arrows or a D-pad move the focus, Enter or A
// presses, Escape or B goes back, the diagnostics key, and Pause (P, or the window losing the
// focus). The platform (or a test) queues
// them; the input phase hands them in order to the one handler the game installs. Without a
// handler they are dropped.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace qb::engine {

// Pause only pauses (a window losing the focus sends it); TogglePause is the player's key.
enum class UiKey { Up, Down, Left, Right, Submit, Cancel, Debug, Pause, TogglePause };

class UiKeys : public EngineSystem {
 public:
  void press(UiKey k) { queue_.push_back(k); }
  void setHandler(std::function<void(UiKey)> h) { handler_ = std::move(h); }
  bool hasHandler() const { return static_cast<bool>(handler_); }
  // The game asks the window to close (a confirmed quit); the platform's loop polls it.
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  void input() override {
    std::vector<UiKey> keys;
    keys.swap(queue_);
    if (!handler_) return;
    for (UiKey k : keys) handler_(k);
  }

 private:
  std::vector<UiKey> queue_;
  std::function<void(UiKey)> handler_;
  bool quit_ = false;
};

}  // namespace qb::engine
