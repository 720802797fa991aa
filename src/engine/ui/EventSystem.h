#pragma once
// Pointer input for the UI. The platform (or a test) queues pointer events; input(), the first
// phase of each frame, processes them in order and then has every held Joystick report.
//   pointerDown/Move/Up(id, px)  id: 0 for the mouse, one per finger; px: screen pixels,
//                                origin bottom-left, y up
// Hit testing: the topmost element under the point in draw order (canvases by sort order and
// scene order, then hierarchy order, later siblings and children over their parents) among
// enabled Images and Texts flagged raycastTarget, skipping subtrees whose CanvasGroup does not
// block raycasts and, inside a ScrollRect, points outside its viewport. The press goes to the
// nearest press handler (Button, Joystick) at or above the element hit, the drag to the nearest
// drag handler (Joystick, ScrollRect); a pointer keeps the handlers it started on until it is
// released, wherever it moves. A hit on an element that is not interactable (or that has no
// handler) still takes the pointer: nothing behind it reacts.
// A press and release that hit no UI element and moved at most tapSlop pixels is a tap on the
// scene: the unhandled-tap hook gets the press position.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace qb::engine {

class Canvas;
class InputField;
class Component;
class PointerHandler;

class EventSystem : public EngineSystem {
 public:
  // Without an engine it serves the current one.
  explicit EventSystem(Engine* engine = nullptr);

  void pointerDown(int id, const glm::vec2& px);
  void pointerMove(int id, const glm::vec2& px);
  void pointerUp(int id, const glm::vec2& px);
  // The press ends with no click and no tap (focus lost, touch cancelled).
  void pointerCancel(int id);
  // Mouse wheel at a point; lines > 0 is the wheel turned away from the user.
  void wheel(const glm::vec2& px, float lines);

  // Keyboard text for the focused InputField (see InputField.h): typed UTF-8 text, the
  // backspace key, and Enter, which ends the edit.
  void textInput(std::string utf8);
  void backspace();
  void submit();

  void setUnhandledTap(std::function<void(glm::vec2)> hook) { tap_ = std::move(hook); }

  // Keys or a gamepad stick (clamped to the unit circle). Once set, each input phase hands it
  // to every joystick that a finger could reach now (interactable, its rect on the screen)
  // as its external input, and 0 to the others, so keys do not steer a stick slid out of view.
  // A zero is handed on once, and then the sticks are left to their other inputs.
  void setJoystickInput(const glm::vec2& v);

  // Screen pixels a press may travel and still be a tap, or before a scroll drag starts.
  float tapSlop = 12.0f;
  float dragThreshold = 10.0f;

  // The topmost raycast target under a screen point, or nullptr.
  GameObject* raycast(const glm::vec2& px) const;
  bool isPointerOverUi(const glm::vec2& px) const { return raycast(px) != nullptr; }
  bool pointerHeld(int id) const;
  // The live canvases of the engine in draw order (bottom first).
  std::vector<Canvas*> canvases() const;

  void input() override;

 private:
  enum class Kind { Down, Move, Up, Cancel, Wheel, Text, Backspace, Submit };
  struct Event {
    Kind kind;
    int id;
    glm::vec2 px;
    float lines = 0;
    std::string text;
  };
  struct Pointer {
    int id = 0;
    glm::vec2 pressPos{0};
    glm::vec2 pos{0};
    bool overUi = false;
    Ref<Component> press;  // the press handler, while the press is eligible
    Ref<Component> drag;   // the drag handler
    bool dragging = false;
  };

  void down(int id, const glm::vec2& px);
  void move(int id, const glm::vec2& px);
  void up(int id, const glm::vec2& px, bool cancel);
  void doWheel(const glm::vec2& px, float lines);
  void key(const Event& e);
  Pointer* find(int id);

  Engine* engine_;
  std::vector<Event> queue_;
  std::vector<Pointer> pointers_;
  std::function<void(glm::vec2)> tap_;
  Ref<InputField> focus_;
  bool stickInputSet_ = false;
  glm::vec2 stickInput_{0};
};

namespace ui {
// The centre of an object's rect in screen pixels (for scripted clicks).
glm::vec2 screenCenter(const GameObject& obj);
}  // namespace ui

}  // namespace qb::engine
