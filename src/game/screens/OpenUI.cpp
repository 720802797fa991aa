/*
 * Runs a panel's slides from two flags: isShow is what was last asked for, isAnim says a slide is
 * running. Show and Hide update the shared stack in GameData at once and start a slide if none is
 * running. Otherwise the running slide's completion callback checks isShow and starts the opposite
 * slide if the request has changed.
 */
#include "game/screens/OpenUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/screens/ScreenKit.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

RectTransform& OpenUI::rect() const { return ui::rectOf(gameObject()); }

void OpenUI::awake() {
  canvasGroup = gameObject().getComponent<CanvasGroup>();
  if (!canvasGroup) canvasGroup = &gameObject().addComponent<CanvasGroup>();
  if (GameObject* c = gameObject().find("up/CloseButton")) {
    CloseButton = c->getComponent<Button>();
    Ref<OpenUI> self = this;
    if (CloseButton)
      CloseButton->addOnClick([self] {
        if (self) self->Hide();
      });
  }
  // A panel already asked to show keeps its state; any other starts invisible and takes no
  // presses.
  if (!isShow && !isAnim) {
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
  }
}

void OpenUI::computePositions() {
  // A resize since the last frame has not reached the canvas yet.
  if (Canvas* cv = Canvas::of(gameObject())) cv->refresh();
  RectTransform& rt = rect();
  const RectTransform* parent =
      gameObject().parent() ? RectTransform::of(*gameObject().parent()) : nullptr;
  const float screenH = parent ? parent->size().y : 720.0f;
  const float h = rt.size().y * rt.localScale().y;
  // Half the parent's height plus half the panel's scaled height puts a centred panel just past
  // the edge: 720 and 400 give 560, so at pos0 its top edge lies at -360, the bottom of the
  // screen.
  const float off = 0.5f * (screenH + h);
  pos1 = {0, 0};
  pos0 = {0, -off};
  pos2 = {0, off};
}

bool OpenUI::onStack() const {
  const auto& s = GameData::Instance().openStack;
  return std::any_of(s.begin(), s.end(), [this](const Ref<OpenUI>& r) { return r == this; });
}

void OpenUI::removeFromStack() {
  GameData& gd = GameData::Instance();
  auto& s = gd.openStack;
  // Empty entries go too, so a destroyed panel does not keep isOpenWin true.
  s.erase(
      std::remove_if(s.begin(), s.end(), [this](const Ref<OpenUI>& r) { return !r || r == this; }),
      s.end());
  gd.isOpenWin = !s.empty();
  gd.currOpenWin = s.empty() ? Ref<OpenUI>() : s.back();
}

void OpenUI::Show() {
  GameData& gd = GameData::Instance();
  // Taking out the old entry first keeps one entry per panel. It may reset isOpenWin and
  // currOpenWin, so both are set again below.
  removeFromStack();
  gd.openStack.push_back(this);
  gd.isOpenWin = true;
  gd.currOpenWin = this;
  gameObject().setAsLastSibling();
  if (isShow) {
    // Already shown or sliding in: on top now, filled again for what it shows now.
    if (!isAnim && onStartShow) onStartShow();
    return;
  }
  isShow = true;
  if (isAnim) return;  // sliding out: slides back in when that ends
  startShow();
}

void OpenUI::startShow() {
  isAnim = true;
  if (onStartShow) onStartShow();
  computePositions();
  canvasGroup->alpha = 1;
  canvasGroup->interactable = true;
  canvasGroup->blocksRaycasts = true;
  RectTransform& rt = rect();
  rt.setAnchoredPosition(pos0);
  Ref<OpenUI> self = this;
  // The panel may be destroyed before the slide ends, hence the Ref and its test. isAnim is
  // cleared before onEndShow, so isOpen() can already be true there.
  tween::anchorMove(rt, pos1, kSlideSeconds).unscaled().onComplete([self] {
    if (!self) return;
    self->isAnim = false;
    if (self->onEndShow) self->onEndShow();
    if (!self->isShow) {
      self->startHide();
    } else {
      // Shown again after a hide during the slide: it takes presses again.
      self->canvasGroup->interactable = true;
      self->canvasGroup->blocksRaycasts = true;
    }
  });
}

void OpenUI::Hide() {
  // Tested before click(), so hiding a closed panel makes no sound.
  if (!isShow && !onStack()) return;
  click();
  removeFromStack();
  isShow = false;
  if (isAnim) {
    // Sliding in: slides out when that ends, but a closed panel takes no presses meanwhile.
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
    return;
  }
  startHide();
}

void OpenUI::startHide() {
  isAnim = true;
  canvasGroup->interactable = false;
  canvasGroup->blocksRaycasts = false;
  if (onStartHide) onStartHide();
  computePositions();
  Ref<OpenUI> self = this;
  tween::anchorMove(rect(), pos2, kSlideSeconds).unscaled().onComplete([self] {
    if (!self) return;
    self->isAnim = false;
    if (self->onEndHide) self->onEndHide();
    // A show made during the slide-out starts over from pos0: the panel comes in from below again
    // rather than turning back.
    if (self->isShow)
      self->startShow();
    else
      self->canvasGroup->alpha = 0;
  });
}

}  // namespace qb::game
