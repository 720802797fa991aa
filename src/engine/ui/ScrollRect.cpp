/*
 * Scrolls a content rect vertically behind its viewport by changing the y of its local position.
 * Wheel steps and centring go through scrollBy, while a drag sets the position itself; both finish
 * in clamp, which closes gaps at the ends. The measuring is done by extents in the view's local
 * space, and without a view or content rect nothing moves.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace qb::engine {

RectTransform* ScrollRect::content() const {
  GameObject* c = gameObject().find("Content");
  if (!c) c = gameObject().child(0);
  return c ? RectTransform::of(*c) : nullptr;
}

bool ScrollRect::extents(float& cMin, float& cMax, float& vMin, float& vMax) const {
  const RectTransform* view = RectTransform::of(gameObject());
  const RectTransform* c = content();
  if (!view || !c) return false;
  const Rect vr = view->rect();
  const Rect cr = c->rect();
  // The local position of a direct child is already in the view's space, so only the content's own
  // rect needs scaling.
  const float sy = c->localScale().y;
  cMin = c->localPosition().y + cr.min.y * sy;
  cMax = c->localPosition().y + cr.max.y * sy;
  vMin = vr.min.y;
  vMax = vr.max.y;
  return true;
}

void ScrollRect::clamp() {
  float cMin, cMax, vMin, vMax;
  if (!extents(cMin, cMax, vMin, vMax)) return;
  float shift = 0;
  // Short content is tested first: resting at the top it also has a gap below, and the next branch
  // would pull it to the bottom. A view of -100..100 with content at -420..80 shifts by 20, to
  // -400..100.
  if (cMax - cMin <= vMax - vMin || cMax < vMax)
    shift = vMax - cMax;  // short content, or a gap above it: top to top
  else if (cMin > vMin)
    shift = vMin - cMin;  // a gap below: bottom to bottom
  if (shift == 0) return;
  RectTransform* c = content();
  glm::vec3 p = c->localPosition();
  p.y += shift;
  c->setLocalPosition(p);
}

void ScrollRect::scrollBy(float dy) {
  RectTransform* c = content();
  if (!c) return;
  glm::vec3 p = c->localPosition();
  p.y += dy;
  c->setLocalPosition(p);
  clamp();
}

void ScrollRect::centreOn(const GameObject& item) {
  const RectTransform* view = RectTransform::of(gameObject());
  const RectTransform* r = RectTransform::of(item);
  if (!view || !r) return;
  const Rect s = r->screenRect();
  const glm::vec2 c = view->screenToLocal((s.min + s.max) * 0.5f);
  const Rect v = view->rect();
  scrollBy((v.min.y + v.max.y) / 2 - c.y);
}

float ScrollRect::verticalNormalizedPosition() const {
  float cMin, cMax, vMin, vMax;
  if (!extents(cMin, cMax, vMin, vMax)) return 1.0f;
  const float range = (cMax - cMin) - (vMax - vMin);
  if (range <= 0) return 1.0f;
  // A view 200 high and content 500 high leave a range of 300; a top 75 above the view's gives 1 -
  // 75 / 300 = 0.75.
  return std::clamp(1.0f - (cMax - vMax) / range, 0.0f, 1.0f);
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
  float cMin, cMax, vMin, vMax;
  if (!extents(cMin, cMax, vMin, vMax)) return;
  const float range = (cMax - cMin) - (vMax - vMin);
  if (range <= 0) return clamp();
  const float wantTop = vMax + (1.0f - std::clamp(v, 0.0f, 1.0f)) * range;
  scrollBy(wantTop - cMax);
}

bool ScrollRect::acceptsPointer() const {
  return interactable && isActiveAndEnabled() && ui::groupsInteractable(gameObject());
}

void ScrollRect::beginDrag(const PointerEvent&) {
  if (RectTransform* c = content()) dragStartY_ = c->localPosition().y;
}

void ScrollRect::drag(const PointerEvent& e) {
  RectTransform* view = RectTransform::of(gameObject());
  RectTransform* c = content();
  if (!view || !c) return;
  const float dy = view->screenToLocal(e.position).y - view->screenToLocal(e.pressPosition).y;
  glm::vec3 p = c->localPosition();
  // Taken from the press each time, not added up, so a pointer dragged past an end must come back
  // that far before the content moves again.
  p.y = dragStartY_ + dy;
  c->setLocalPosition(p);
  clamp();
}

void ScrollRect::wheel(const PointerEvent&, float lines) { scrollBy(-lines * wheelStep); }

void ScrollRect::onEnable() { ui::addLive(this); }
void ScrollRect::onDisable() { ui::removeLive(this); }

}  // namespace qb::engine
