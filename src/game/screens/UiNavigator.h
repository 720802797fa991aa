#pragma once
// Keyboard and gamepad reach for every panel. The arrows or the D-pad move a visible focus
// frame to the nearest button in that direction, Enter or A presses the focused button as a
// click would, Escape or B closes the top panel (the sponsor break first); in the city with no
// panel open it asks before the game closes. F3 or Back shows and hides the diagnostics panel.
// The focus keeps to what a finger could press now: the sponsor break while it is up, else the
// top panel of the stack, else every visible button; in a fight with nothing open the arrows
// are left to aiming.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiKeys.h"

namespace qb::engine {
class Button;
class GameObject;
}  // namespace qb::engine

namespace qb::game {

class UiNavigator : public engine::ComponentOf<UiNavigator> {
 public:
  engine::Ref<engine::Button> focus;
  engine::Ref<engine::GameObject> frame;       // the focus frame, on a canvas of its own
  engine::Ref<engine::GameObject> debugPanel;  // shown and hidden by the diagnostics key
  std::function<void()> quit;                  // a confirmed quit

  void handle(engine::UiKey k);
  // The buttons the focus may go to now, in hierarchy order.
  std::vector<engine::Button*> candidates() const;

  void update() override;

 private:
  void move(glm::vec2 dir);
  void cancel();
  bool shown_ = false;  // the frame shows once a key has moved the focus
};

}  // namespace qb::game
