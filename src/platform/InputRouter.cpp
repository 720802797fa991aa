/*
 * Takes SDL events one at a time through handle(), which either calls a handler at once (pointer,
 * UI keys, fullscreen, quit, focus) or records state: the held direction keys, the open
 * controllers, the live touches and the last mouse position. endFrame() then turns held keys and
 * stick axes into one joystick value, so it has to run after the frame's events. Pointer positions
 * depend on the sizes given to setGeometry(), which must be called again when the window changes
 * size. Handlers left unset are skipped.
 */
#include "platform/InputRouter.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <optional>

#include "engine/core/Log.h"

namespace qb::platform {
namespace {
// Stick deflection, as a share of full travel, below which a controller counts as centred.
constexpr float kDeadZone = 0.18f;
enum : int { kLeft = 1, kRight = 2, kDown = 4, kUp = 8 };

int keyBit(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
    case SDLK_a:
      return kLeft;
    case SDLK_RIGHT:
    case SDLK_d:
      return kRight;
    case SDLK_DOWN:
    case SDLK_s:
      return kDown;
    case SDLK_UP:
    case SDLK_w:
      return kUp;
    default:
      return 0;
  }
}
std::optional<engine::UiKey> uiKeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_UP:
      return engine::UiKey::Up;
    case SDLK_DOWN:
      return engine::UiKey::Down;
    case SDLK_LEFT:
      return engine::UiKey::Left;
    case SDLK_RIGHT:
      return engine::UiKey::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return engine::UiKey::Submit;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return engine::UiKey::Cancel;
    case SDLK_F3:
      return engine::UiKey::Debug;
    case SDLK_p:
      return engine::UiKey::TogglePause;
    default:
      return std::nullopt;
  }
}

std::optional<engine::UiKey> uiKeyOfButton(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return engine::UiKey::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return engine::UiKey::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return engine::UiKey::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return engine::UiKey::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return engine::UiKey::Submit;
    case SDL_CONTROLLER_BUTTON_B:
      return engine::UiKey::Cancel;
    case SDL_CONTROLLER_BUTTON_BACK:
      return engine::UiKey::Debug;
    default:
      return std::nullopt;
  }
}
}  // namespace

InputRouter::InputRouter() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine::Log::info(std::string("input: no game controller support: ") + SDL_GetError());
}

InputRouter::~InputRouter() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputRouter::setGeometry(glm::vec2 windowPoints, glm::vec2 drawablePixels) {
  window_ = windowPoints;
  drawable_ = drawablePixels;
}

glm::vec2 InputRouter::toScreen(float x, float y) const {
  // The vertical flip happens after scaling: with a 1280x720 window on a 2560x1440 drawable, a
  // click at (100, 50) becomes (200, 1440 - 100) = (200, 1340). A window size of zero would divide
  // by zero, so the scale falls back to one.
  const glm::vec2 s = window_.x > 0 && window_.y > 0 ? drawable_ / window_ : glm::vec2(1);
  return {x * s.x, drawable_.y - y * s.y};
}

void InputRouter::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (quit) quit();
      break;
    case SDL_WINDOWEVENT:
      if (windowId != 0 && e.window.windowID != windowId) break;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focusLost) focusLost();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (focusLost) focusLost();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Leaving the case here keeps Alt+Enter from also reaching the UI as Submit; auto-repeat is
      // excluded so a held key asks for fullscreen once.
      if (down && !e.key.repeat &&
          (e.key.keysym.sym == SDLK_F11 ||
           (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
        if (fullscreen) fullscreen();
        break;
      }
      if (down && !e.key.repeat && uiKey)
        if (auto k = uiKeyOf(e.key.keysym.sym)) uiKey(*k);
      // An arrow key gets here after its UI key was sent, so one press serves both the UI and the
      // joystick. Repeats set a bit already set; other keys have bit 0 and change nothing.
      const int bit = keyBit(e.key.keysym.sym);
      keyMask_ = down ? (keyMask_ | bit) : (keyMask_ & ~bit);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches; taking them would report one finger twice, as
      // pointer 0 and under its touch number.
      if (e.button.which != SDL_TOUCH_MOUSEID)
        mouse_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && pointer.down)
        pointer.down(0, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        mouse_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      // Movement is reported only as a drag with the left button down; hovering just updates
      // mouse_.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK) &&
          pointer.move)
        pointer.move(0, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0 && pointer.wheel) {
        // Natural scrolling reports the wheel the other way round.
        const float lines = static_cast<float>(e.wheel.y);
        pointer.wheel(toScreen(mouse_.x, mouse_.y),
                      e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -lines : lines);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && pointer.up)
        pointer.up(0, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const long long key = static_cast<long long>(e.tfinger.fingerId);
      // Each new finger takes the next number, so the engine sees 1, 2, 3 and so on instead of
      // SDL's own ids, and a number is not reused after its finger lifts.
      if (e.type == SDL_FINGERDOWN) touchIds_[key] = nextTouchId_++;
      auto it = touchIds_.find(key);
      // A finger whose press was not seen has no number, so its motion and release are dropped.
      if (it == touchIds_.end()) break;
      // Touch coordinates are normalised to the window.
      const glm::vec2 px(e.tfinger.x * drawable_.x, (1.0f - e.tfinger.y) * drawable_.y);
      if (e.type == SDL_FINGERDOWN && pointer.down) pointer.down(it->second, px);
      if (e.type == SDL_FINGERMOTION && pointer.move) pointer.move(it->second, px);
      if (e.type == SDL_FINGERUP) {
        if (pointer.up) pointer.up(it->second, px);
        touchIds_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (uiKey)
        if (auto k = uiKeyOfButton(e.cbutton.button)) uiKey(*k);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // The added event carries a device index while the removed event carries an instance id,
        // so the map is keyed by instance id to find the controller again.
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        controllers_[id] = c;
        engine::Log::info(std::string("input: game controller ") + SDL_GameControllerName(c));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_.find(e.cdevice.which);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      break;
    }
    default:
      break;
  }
}

glm::vec2 InputRouter::joystickValue() const {
  // Opposite keys cancel to zero, and the sticks are then read as if no key were held.
  glm::vec2 k((keyMask_ & kRight ? 1.0f : 0.0f) - (keyMask_ & kLeft ? 1.0f : 0.0f),
              (keyMask_ & kUp ? 1.0f : 0.0f) - (keyMask_ & kDown ? 1.0f : 0.0f));
  if (k.x != 0 || k.y != 0) {
    // Scaled to length one so a diagonal is no stronger than a straight push: right and up give
    // (0.71, 0.71), not (1, 1).
    const float len = std::sqrt(k.x * k.x + k.y * k.y);
    return k / len;
  }
  glm::vec2 best(0);
  for (auto& [id, c] : controllers_) {
    // SDL's stick y grows downwards; ours grows up.
    glm::vec2 s(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f,
                -SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f);
    // Example: a deflection of 0.59 leaves (0.59 - 0.18) / 0.82 = 0.5 after the rescaling, with
    // its direction kept.
    const float len = std::sqrt(s.x * s.x + s.y * s.y);
    if (len < kDeadZone) continue;
    // Rescale past the dead zone so small deflections start from zero, capped at one.
    s *= std::min(1.0f, (len - kDeadZone) / (1.0f - kDeadZone)) / len;
    // With several controllers the one pushed furthest wins; they are not added up.
    if (glm::vec2(s).x * s.x + s.y * s.y > best.x * best.x + best.y * best.y) best = s;
  }
  return best;
}

// Held keys are sent every frame, so a fight that starts and centres the stick under a held
// key still moves; at rest only the release is sent, once, so the keys' zero never takes the
// stick from the aiming bot, which feeds the same stick.
void InputRouter::endFrame() {
  const glm::vec2 v = joystickValue();
  if (v == glm::vec2(0) && sentJoystick_ == glm::vec2(0)) return;
  sentJoystick_ = v;
  if (joystick) joystick(v);
}

}  // namespace qb::platform
