/*
 * Moves a key-driven focus among the buttons on screen and acts on the focused one. handle turns a
 * key into a move, a press or a cancel, and update draws the frame around the focus. Both rely on
 * candidates, which gathers the reachable buttons afresh from the sponsor card, else the top
 * panel, else the canvases, so a focus that has been hidden or covered by a panel is noticed at
 * its next use.
 */
#include "game/screens/UiNavigator.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/OpenUI.h"
#include "game/services/SponsorBreakAdService.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
bool visible(const Button& b) {
  // A closed panel stays active with alpha 0, and one sliding out blocks no raycasts, so these
  // tests leave out their buttons. A button partly on the screen still counts.
  const GameObject& o = b.gameObject();
  if (!o.activeInHierarchy() || ui::groupAlpha(o) < 0.01f || !ui::groupsBlockRaycasts(o))
    return false;
  const Rect r = ui::rectOf(o).screenRect();
  return r.max.x > 0 && r.max.y > 0 && r.min.x < static_cast<float>(Screen::width()) &&
         r.min.y < static_cast<float>(Screen::height());
}
glm::vec2 centre(const Button& b) {
  const Rect r = ui::rectOf(b.gameObject()).screenRect();
  return (r.min + r.max) * 0.5f;
}
bool isCity(GameStatus s) {
  return s == GameStatus::MianCity || s == GameStatus::MianCityLeft ||
         s == GameStatus::MianCityRight;
}
}  // namespace

std::vector<Button*> UiNavigator::candidates() const {
  std::vector<Button*> all;
  if (GameObject* card = SponsorBreakAdService::activeCard()) {
    card->getComponentsInChildren(all);
  } else if (OpenUI* top = GameData::Instance().openStack.empty()
                               ? nullptr
                               : GameData::Instance().openStack.back().get()) {
    top->gameObject().getComponentsInChildren(all);
  } else {
    for (auto& root : gameObject().engine().roots())
      if (root->getComponent<Canvas>()) root->getComponentsInChildren(all);
  }
  std::vector<Button*> out;
  for (Button* b : all)
    if (visible(*b)) out.push_back(b);
  return out;
}

void UiNavigator::move(glm::vec2 dir) {
  const auto c = candidates();
  if (c.empty()) {
    focus = nullptr;
    return;
  }
  Button* cur = focus.get();
  if (!cur || std::find(c.begin(), c.end(), cur) == c.end()) {
    // Start at the top-left button, but not on a close button: Enter right away should not
    // throw the panel away.
    auto closes = [](Button* b) { return b->gameObject().name() == "CloseButton"; };
    Button* best = nullptr;
    for (Button* b : c) {
      // A close button loses to any other kind. Between equals the higher one wins, as screen y
      // grows upward, and within 1 pixel of the same height the one further left.
      if (best && closes(b) && !closes(best)) continue;
      if (!best || (closes(best) && !closes(b))) {
        best = b;
        continue;
      }
      const glm::vec2 p = centre(*b), q = centre(*best);
      if (p.y > q.y + 1 || (std::abs(p.y - q.y) <= 1 && p.x < q.x)) best = b;
    }
    focus = best;
    return;
  }
  const glm::vec2 from = centre(*cur);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : c) {
    if (b == cur) continue;
    const glm::vec2 d = centre(*b) - from;
    const float along = d.x * dir.x + d.y * dir.y;
    // Leaves out buttons beside or behind the current one. A direction of {0, 0} leaves out all of
    // them, so a valid focus stays put.
    if (along <= 1) continue;
    const float across = std::abs(d.x * dir.y - d.y * dir.x);
    // Sideways distance counts double, which favours buttons in line: going right, one at (100, 0)
    // scores 100 and beats a nearer one at (60, 30), which scores 60 + 2 * 30 = 120.
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) focus = best;
}

void UiNavigator::cancel() {
  if (GameObject* card = SponsorBreakAdService::activeCard()) {
    if (GameObject* close = card->find("card/CloseButton"))
      if (Button* b = close->getComponent<Button>()) b->invokeClick();
    // Returns even when the card has no close button, so the key does not reach what lies beneath.
    return;
  }
  GameData& gd = GameData::Instance();
  if (!gd.openStack.empty()) {
    if (OpenUI* top = gd.openStack.back().get()) top->Hide();
    return;
  }
  if (isCity(gd.gameStatus) && quit) {
    // The question holds its own copy of quit, so the answer does not depend on this object still
    // existing.
    auto q = quit;
    if (MyTipUI* tip = gd.myTipUi.get()) tip->Ask("tip", "quit_ask", [q] { q(); });
  }
}

void UiNavigator::handle(UiKey k) {
  const bool arrow = k == UiKey::Up || k == UiKey::Down || k == UiKey::Left || k == UiKey::Right;
  // In a fight with nothing open the arrows aim the weapon; the focus leaves them alone.
  if (arrow && !SponsorBreakAdService::activeCard() && GameData::Instance().openStack.empty() &&
      GameData::Instance().gameStatus == GameStatus::Fight) {
    shown_ = false;
    return;
  }
  switch (k) {
    case UiKey::Up:
      move({0, 1});
      break;
    case UiKey::Down:
      move({0, -1});
      break;
    case UiKey::Left:
      move({-1, 0});
      break;
    case UiKey::Right:
      move({1, 0});
      break;
    case UiKey::Submit: {
      const auto c = candidates();
      Button* b = focus.get();
      if (!b || std::find(c.begin(), c.end(), b) == c.end()) {
        // Without a usable focus, this press only selects the starting button; it takes another to
        // click it.
        move({0, 0});
        break;
      }
      if (b->isInteractable()) b->invokeClick();
      break;
    }
    case UiKey::Cancel:
      cancel();
      break;
    case UiKey::Pause:  // the fight's own keys (BattlePanels)
    case UiKey::TogglePause:
      break;
    case UiKey::Debug:
      if (GameObject* d = debugPanel.get()) d->setActive(!d->activeSelf());
      break;
  }
  if (k != UiKey::Debug && k != UiKey::Cancel && k != UiKey::Pause && k != UiKey::TogglePause)
    shown_ = true;
}

void UiNavigator::update() {
  GameObject* f = frame.get();
  if (!f) return;
  Button* b = focus.get();
  // Walking the canvas for candidates costs more than the rest of a frame; only a shown
  // focus needs it.
  if (!shown_ || !b) {
    f->setActive(false);
    return;
  }
  const auto c = candidates();
  // A button out of reach loses the frame but keeps the focus, so the frame returns once the
  // button is reachable again.
  const bool ok = std::find(c.begin(), c.end(), b) != c.end();
  f->setActive(ok);
  if (!ok) return;
  const Rect r = ui::rectOf(b->gameObject()).screenRect();
  Canvas* cv = Canvas::of(*f);
  const float s = cv ? cv->scaleFactor() : 1.0f;
  RectTransform& rt = ui::rectOf(*f);
  // Screen pixels become canvas units: 300 x 90 pixels at scale 1.5 is 200 x 60, and the added 14
  // leaves a margin of 7 on each side.
  rt.setSizeDelta((r.max - r.min) / s + glm::vec2(14));
  f->transform().setPosition({(r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f, 0});
}

}  // namespace qb::game
