#pragma once
// A pop-up panel that slides up from below the screen to the centre when shown and on out of
// the top edge when hidden, recorded on GameData::openStack while shown. While any panel is on
// the stack the towers of the city ignore taps.
//
// The stack holds each panel at most once: showing a shown panel moves it to the top, hiding
// a panel takes out only its own entry (those above and below stay), and hiding a panel that
// is not on the stack changes nothing. The stack and isShow follow a call at once; the slide
// catches up: a hide during the slide-in starts when the slide ends, and so does a show during
// the slide-out. Slide positions are anchored positions in the canvas's reference units,
// computed at each show and hide, so a resized window keeps the panel centred. Slides run on
// real time, so a paused game still opens and closes its panels.
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace qb::engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace qb::engine

namespace qb::game {

class OpenUI : public engine::ComponentOf<OpenUI> {
 public:
  static constexpr float kSlideSeconds = 0.6f;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Button> CloseButton;  // "up/CloseButton", if the panel has one
  bool isShow = false;
  bool isAnim = false;
  glm::vec2 pos0{0}, pos1{0}, pos2{0};  // below the screen, centre, above the screen
  std::function<void()> onStartShow, onEndShow, onStartHide, onEndHide;

  void Show();
  void Hide();
  // Shown and not sliding: its buttons take input.
  bool isOpen() const { return isShow && !isAnim; }
  bool onStack() const;

  void awake() override;

 private:
  void computePositions();
  void startShow();
  void startHide();
  void removeFromStack();
  engine::RectTransform& rect() const;
};

}  // namespace qb::game
