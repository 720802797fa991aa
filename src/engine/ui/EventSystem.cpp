/*
 * Turns queued pointer, wheel and key events into calls on UI components. The public event methods
 * only append to a queue; input() refreshes the canvases, drains the queue in order and then ticks
 * the joysticks. A press is resolved by raycast() to a hit object and by handlersFor() to its
 * handlers, which are kept as weak references in a Pointer entry until that id goes up or is
 * cancelled. Moves and releases look up that entry instead of choosing handlers again.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRegistry.h"

namespace qb::engine {

namespace {

// World matrices and sizes are carried down the walk, not recomputed from the root per node.
GameObject* hitTree(GameObject& obj, const glm::vec2& px, const glm::mat4& parentWorld,
                    const glm::vec2& parentSize) {
  // Any early nullptr here drops the whole subtree, so a nested CanvasGroup that blocks raycasts
  // cannot bring back what a group above it lets through.
  if (!obj.activeSelf()) return nullptr;
  bool graphic = false;
  bool clips = false;
  for (auto& c : obj.components()) {
    if (!c->enabled()) continue;
    switch (ui::kindOf(c.get())) {
      case UiKind::Image:
      case UiKind::Text:
        graphic = graphic || static_cast<const Graphic&>(*c).raycastTarget;
        break;
      case UiKind::CanvasGroup:
        if (!static_cast<const CanvasGroup&>(*c).blocksRaycasts) return nullptr;
        break;
      case UiKind::ScrollRect:
        clips = true;
        break;
      default:
        break;
    }
  }
  const RectTransform* rt = RectTransform::of(obj);
  const glm::mat4 world = parentWorld * obj.transform().localMatrix();
  const glm::vec2 size = rt ? rt->sizeFor(parentSize) : glm::vec2(0);
  const bool inside =
      rt && (graphic || clips) && rt->rectFor(parentSize).contains(ui::screenToLocal(world, px));
  // A point outside an enabled ScrollRect skips its children, even those whose own rects contain
  // it. Children are tried last to first and before the object itself, the reverse of draw order,
  // so the first hit is the topmost.
  if (!clips || inside) {
    auto& kids = obj.children();
    for (size_t i = kids.size(); i-- > 0;)
      if (GameObject* hit = hitTree(*kids[i], px, world, size)) return hit;
  }
  return graphic && inside ? &obj : nullptr;
}

// Raw pointers, good only until a callback runs; down() moves them into Refs before calling any
// handler.
struct Handlers {
  Component* press = nullptr;
  Component* drag = nullptr;
  Component* wheel = nullptr;
};

// Each role is filled separately by the nearest enabled component going up: a Button inside a
// ScrollRect gives press = Button and drag = ScrollRect. Whether the handler accepts pointers is
// left to the caller, so a button that is not interactable still fills the press slot and no
// ancestor takes the press instead.
Handlers handlersFor(GameObject* hit) {
  Handlers h;
  for (GameObject* o = hit; o; o = o->parent()) {
    for (auto& c : o->components()) {
      if (!c->enabled()) continue;
      auto* ph = ui::pointerHandlerOf(c.get());
      if (!ph) continue;
      if (!h.press && ph->handlesPress()) h.press = c.get();
      if (!h.drag && ph->handlesDrag()) h.drag = c.get();
      if (!h.wheel && ph->handlesWheel()) h.wheel = c.get();
    }
  }
  return h;
}

// Resolved anew before each callback, because the previous one may have destroyed the component; a
// dead reference gives nullptr.
PointerHandler* handler(const Ref<Component>& c) {
  return c ? ui::pointerHandlerOf(c.get()) : nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine* engine) : engine_(engine ? engine : &Engine::current()) {}

void EventSystem::pointerDown(int id, const glm::vec2& px) {
  queue_.push_back({Kind::Down, id, px});
}
void EventSystem::pointerMove(int id, const glm::vec2& px) {
  queue_.push_back({Kind::Move, id, px});
}
void EventSystem::pointerUp(int id, const glm::vec2& px) { queue_.push_back({Kind::Up, id, px}); }
void EventSystem::pointerCancel(int id) { queue_.push_back({Kind::Cancel, id, glm::vec2(0)}); }
void EventSystem::wheel(const glm::vec2& px, float lines) {
  queue_.push_back({Kind::Wheel, 0, px, lines});
}

void EventSystem::textInput(std::string utf8) {
  queue_.push_back({Kind::Text, 0, glm::vec2(0), 0, std::move(utf8)});
}
void EventSystem::backspace() { queue_.push_back({Kind::Backspace, 0, glm::vec2(0)}); }
void EventSystem::submit() { queue_.push_back({Kind::Submit, 0, glm::vec2(0)}); }

void EventSystem::setJoystickInput(const glm::vec2& v) {
  stickInputSet_ = true;
  stickInput_ = v;
}

std::vector<Canvas*> EventSystem::canvases() const { return ui::canvasesInOrder(*engine_); }

// The canvas list is bottom first, hence the backward loop. A root has no parent rect, so the walk
// starts from the identity matrix and a zero size.
GameObject* EventSystem::raycast(const glm::vec2& px) const {
  const auto list = canvases();
  for (size_t i = list.size(); i-- > 0;)
    if (GameObject* hit = hitTree(list[i]->gameObject(), px, glm::mat4(1), glm::vec2(0)))
      return hit;
  return nullptr;
}

bool EventSystem::pointerHeld(int id) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [id](auto& p) { return p.id == id; });
}

EventSystem::Pointer* EventSystem::find(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

void EventSystem::input() {
  for (Canvas* c : canvases()) c->refresh();
  std::vector<Event> events;
  // Swapping first means events that a handler queues wait for the next input() and cannot disturb
  // this loop.
  events.swap(queue_);
  for (const Event& e : events) {
    switch (e.kind) {
      case Kind::Down:
        down(e.id, e.px);
        break;
      case Kind::Move:
        move(e.id, e.px);
        break;
      case Kind::Up:
        up(e.id, e.px, false);
        break;
      case Kind::Cancel:
        // A cancel carries no position, so the pointer's last known one is used; an id that is not
        // held is ignored.
        if (Pointer* p = find(e.id)) up(e.id, p->pos, true);
        break;
      case Kind::Wheel:
        doWheel(e.px, e.lines);
        break;
      case Kind::Text:
      case Kind::Backspace:
      case Kind::Submit:
        key(e);
        break;
    }
  }
  // Handlers may destroy joysticks: hold them weakly while reporting.
  std::vector<Ref<Joystick>> sticks;
  for (Joystick* j : ui::liveList<Joystick>())
    if (&j->gameObject().engine() == engine_) sticks.emplace_back(j);
  const Rect screen{glm::vec2(0), glm::vec2(Screen::width(), Screen::height())};
  for (auto& j : sticks) {
    if (!j || !j->isActiveAndEnabled()) continue;
    if (stickInputSet_) {
      const RectTransform* rt = RectTransform::of(j->gameObject());
      const bool reachable =
          j->acceptsPointer() && rt && !rt->screenRect().intersect(screen).empty();
      j->setExternalInput(reachable ? stickInput_ : glm::vec2(0));
    }
    j->tick();
  }
  // Keys let go hand the sticks back once: after that what else feeds them (the aiming bot)
  // is left alone.
  if (stickInput_ == glm::vec2(0)) stickInputSet_ = false;
}

void EventSystem::down(int id, const glm::vec2& px) {
  // A second press of an id already held cancels the old one first, which keeps at most one entry
  // per id.
  if (Pointer* old = find(id)) up(id, old->pos, true);
  Pointer p;
  p.id = id;
  p.pressPos = p.pos = px;
  GameObject* hit = raycast(px);
  p.overUi = hit != nullptr;
  const Handlers h = handlersFor(hit);
  const PointerEvent ev{id, px, px};
  auto* press = h.press ? ui::pointerHandlerOf(h.press) : nullptr;
  auto* drag = h.drag ? ui::pointerHandlerOf(h.drag) : nullptr;
  // A handler that refuses the pointer is not stored, yet overUi stays true, so the release does
  // not count as a scene tap.
  if (press && press->acceptsPointer()) p.press = h.press;
  if (drag && drag->acceptsPointer()) {
    p.drag = h.drag;
    p.dragging = drag->dragsFromPress();
  }
  pointers_.push_back(p);
  // A press anywhere but on the focused field ends its edit.
  if (InputField* f = focus_.get(); f && f != static_cast<Component*>(p.press.get())) {
    focus_.reset();
    f->endEdit();
  }
  if (p.press && ui::kindOf(p.press.get()) == UiKind::InputField)
    focus_ = static_cast<InputField*>(p.press.get());
  const Ref<Component> pressRef = p.press, dragRef = p.drag;
  const bool dragging = p.dragging;
  if (auto* ph = handler(pressRef)) ph->pointerDown(ev);
  if (dragging)
    if (auto* dh = handler(dragRef)) dh->beginDrag(ev);
}

void EventSystem::move(int id, const glm::vec2& px) {
  Pointer* p = find(id);
  if (!p) return;  // hover: nothing listens
  p->pos = px;
  const PointerEvent ev{id, px, p->pressPos};
  if (p->dragging) {
    if (auto* dh = handler(p->drag)) dh->drag(ev);
    return;
  }
  PointerHandler* dh = handler(p->drag);
  // The distance must exceed the threshold: with the default 10, a move of (6, 8) is exactly 10
  // and does not start a drag.
  if (!dh || glm::distance(px, p->pressPos) <= dragThreshold || !dh->acceptsPointer()) return;
  // The drag takes the press: a list item that was pressed does not click.
  p->dragging = true;
  // Copied before the press is reset, since the cancel must still reach that handler. A component
  // that is both press and drag handler keeps its press and gets pointerUp on release.
  const Ref<Component> pressRef = p->press, dragRef = p->drag;
  if (pressRef != dragRef) p->press.reset();
  if (pressRef != dragRef)
    if (auto* ph = handler(pressRef)) ph->pointerCancel(ev);
  if ((dh = handler(dragRef))) dh->beginDrag(ev);
  if ((dh = handler(dragRef))) dh->drag(ev);
}

void EventSystem::up(int id, const glm::vec2& px, bool cancel) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](auto& p) { return p.id == id; });
  if (it == pointers_.end()) return;
  // The entry is copied and erased before any callback, so handlers already see the pointer as not
  // held.
  const Pointer p = *it;
  pointers_.erase(it);
  const PointerEvent ev{id, px, p.pressPos};
  if (p.dragging)
    if (auto* dh = handler(p.drag)) dh->endDrag(ev);
  if (auto* ph = handler(p.press)) {
    if (cancel) {
      ph->pointerCancel(ev);
    } else {
      // Compares press handlers, not hit objects, so a release over a child graphic of the same
      // button still counts as over it.
      const bool over = handlersFor(raycast(px)).press == p.press.get();
      if ((ph = handler(p.press))) ph->pointerUp(ev, over);
    }
  }
  // Only the distance between press and release counts, not the path: with the default 12, an
  // offset of (9, 8), about 12.04, is no tap.
  if (!cancel && !p.overUi && tap_ && glm::distance(px, p.pressPos) <= tapSlop) tap_(p.pressPos);
}

void EventSystem::key(const Event& e) {
  InputField* f = focus_.get();
  // The reference can outlast the edit, so the field's own focused state is checked too. A field
  // that stopped accepting input ends its edit and the key is dropped.
  if (!f || !f->focused()) return;
  if (!f->acceptsPointer()) {
    f->endEdit();
    return;
  }
  if (e.kind == Kind::Text) f->type(e.text);
  if (e.kind == Kind::Backspace) f->backspace();
  if (e.kind == Kind::Submit) f->endEdit();
}

// Only the nearest wheel handler is asked; if it refuses, the wheel is not passed on to one
// further up.
void EventSystem::doWheel(const glm::vec2& px, float lines) {
  const Handlers h = handlersFor(raycast(px));
  auto* wh = h.wheel ? ui::pointerHandlerOf(h.wheel) : nullptr;
  if (wh && wh->acceptsPointer()) wh->wheel(PointerEvent{0, px, px}, lines);
}

namespace ui {
glm::vec2 screenCenter(const GameObject& obj) {
  const RectTransform* rt = RectTransform::of(obj);
  // Without a RectTransform the object's own position is returned, with no conversion.
  if (!rt) return glm::vec2(obj.transform().position());
  const auto c = rt->screenCorners();
  return (c[0] + c[2]) * 0.5f;
}
}  // namespace ui

}  // namespace qb::engine
