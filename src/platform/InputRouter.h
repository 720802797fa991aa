#pragma once
// Turns SDL input events into what the engine takes: pointer down/move/up in screen pixels
// (origin bottom-left, y up; mouse is pointer 0, touches are 1 and up) and one joystick value
// from the arrow keys, WASD and the left stick of any game controller. Keys win over the stick
// while any is held. Window-level keys (F11, Alt+Enter) are reported as a fullscreen request.
// The arrows also move the UI focus; Enter, Escape and F3 only reach the UI.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>

#include "engine/ui/UiKeys.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace qb::platform {

struct PointerHandlers {
  std::function<void(int id, glm::vec2 px)> down, move, up;
  // The mouse wheel where the mouse stands; lines > 0 is the wheel turned away from the user.
  std::function<void(glm::vec2 px, float lines)> wheel;
};

class InputRouter {
 public:
  InputRouter();
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  PointerHandlers pointer;
  // Called after events are handled: every frame while a key or stick is held, once on release.
  std::function<void(glm::vec2)> joystick;
  std::function<void()> fullscreen;
  // Arrows, Enter, Escape, F3 and the controller's D-pad, A, B and Back, for the UI focus.
  std::function<void(engine::UiKey)> uiKey;
  std::function<void()> quit;
  std::function<void()> focusLost;  // the window lost focus, or the app goes to the background
  // The game's window: events of any other (a first attempt that failed and was destroyed
  // leaves a focus-out behind) are not the game's. 0 takes every window's.
  uint32_t windowId = 0;

  // Window size in points and drawable size in pixels, for converting coordinates.
  void setGeometry(glm::vec2 windowPoints, glm::vec2 drawablePixels);
  void handle(const SDL_Event& e);
  // Sends the joystick value (see `joystick`); call once per frame after the events.
  void endFrame();
  glm::vec2 joystickValue() const;

 private:
  glm::vec2 toScreen(float x, float y) const;
  glm::vec2 window_{1280, 720}, drawable_{1280, 720};
  int keyMask_ = 0;  // bits: left, right, down, up
  glm::vec2 sentJoystick_{0};
  std::map<int, SDL_GameController*> controllers_;
  glm::vec2 stick_{0};
  std::map<long long, int> touchIds_;
  // Where the mouse was last seen, in window points: the screen may change size under a
  // resting mouse (fullscreen), so the wheel maps it to pixels when it turns.
  glm::vec2 mouse_{0};
  int nextTouchId_ = 1;
};

}  // namespace qb::platform
