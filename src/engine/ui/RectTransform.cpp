/*
 * Computes UI rects from anchors, pivot and size delta, and converts between local and screen
 * space. Only the local position is stored; the anchored position is derived from it and the
 * parent's rect. Changes to size, pivot or anchors therefore go through resizeKeepingChildren(),
 * which notes the anchored positions below the object, applies the change and writes them back.
 * Sizes of stretched rects are worked out up the parent chain when asked for.
 */
#include "engine/ui/RectTransform.h"

#include <cassert>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qb::engine {

namespace {
using Snapshot = std::vector<std::pair<RectTransform*, glm::vec2>>;

// Anchored positions of the children whose placement depends on obj's size: all direct
// children, and further down only through children that stretch with their parent.
void snapshot(const GameObject& obj, Snapshot& out) {
  for (auto& c : obj.children()) {
    RectTransform* rt = RectTransform::of(*c);
    if (!rt) continue;
    out.emplace_back(rt, rt->anchoredPosition());
    // A child whose anchors coincide keeps its size, so the placement of its own children is
    // unaffected and the walk stops there.
    if (rt->anchorMin() != rt->anchorMax()) snapshot(*c, out);
  }
}
}  // namespace

std::unique_ptr<Transform> RectTransform::cloneFor(GameObject& owner) const {
  auto t = std::make_unique<RectTransform>(*this);
  // The copy still points to the source's owner, through which parentRect() finds the parent to
  // measure against.
  t->owner_ = &owner;
  return t;
}

RectTransform* RectTransform::of(const GameObject& obj) {
  Transform* t = &obj.transform();
  // The exact type by address first: tree walks ask this for every node.
  if (&typeid(*t) == &typeid(RectTransform)) return static_cast<RectTransform*>(t);
  // Covers classes derived from RectTransform; a plain Transform gives nullptr.
  return dynamic_cast<RectTransform*>(t);
}

RectTransform* RectTransform::parentRect() const {
  GameObject* p = owner_->parent();
  return p ? of(*p) : nullptr;
}

template <class F>
void RectTransform::resizeKeepingChildren(F&& change) {
  tellParent();
  if (owner_->childCount() == 0) {
    change();
    return;
  }
  Snapshot snap;
  // Must run before the change: anchored positions are computed from the current rect and would
  // come out different afterwards.
  snapshot(*owner_, snap);
  change();
  for (auto& [rt, pos] : snap) rt->setAnchoredPosition(pos);
}

glm::vec2 RectTransform::anchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return glm::vec2(0);
  const Rect pr = p->rect();
  // The reference lies between the anchors at the pivot's fraction: anchors 0 and 1 with pivot 0.5
  // give 0.5, the middle of the parent's rect.
  const glm::vec2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min + pr.size() * a;
}

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(localPosition_) - anchorReference();
}

void RectTransform::setAnchoredPosition(const glm::vec2& p) {
  const glm::vec2 lp = anchorReference() + p;
  localPosition_.x = lp.x;
  localPosition_.y = lp.y;
  changed();
}

void RectTransform::setAnchorMin(const glm::vec2& a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(const glm::vec2& a) { setAnchors(anchorMin_, a); }

void RectTransform::setAnchors(const glm::vec2& min, const glm::vec2& max) {
  // Read under the old anchors and written back under the new ones, so the local position shifts
  // instead. In a parent 200 wide with a centred pivot, moving both anchors from 0.5 to 0 at
  // anchored x 10 takes local x from 10 to -90.
  const glm::vec2 ap = anchoredPosition();
  resizeKeepingChildren([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
  setAnchoredPosition(ap);
}

void RectTransform::setPivot(const glm::vec2& p) {
  const glm::vec2 ap = anchoredPosition();
  // Children hang off the pivot, so moving it moves their reference too.
  resizeKeepingChildren([&] { pivot_ = p; });
  setAnchoredPosition(ap);
}

void RectTransform::setSizeDelta(const glm::vec2& d) {
  // An unchanged size skips the walk over the children.
  if (d == sizeDelta_) return;
  resizeKeepingChildren([&] { sizeDelta_ = d; });
}

glm::vec2 RectTransform::size() const {
  // Coinciding anchors end the recursion; otherwise the parent's size is needed, and a missing
  // parent rect counts as zero.
  if (anchorMin_ == anchorMax_) return sizeDelta_;
  const RectTransform* p = parentRect();
  return sizeFor(p ? p->size() : glm::vec2(0));
}

// Adds only the difference, which also works for stretched rects: a size of 80 at delta -20
// reaches 90 with delta -10.
void RectTransform::setSize(const glm::vec2& s) { setSizeDelta(sizeDelta_ + (s - size())); }

Rect RectTransform::rect() const {
  const glm::vec2 s = size();
  // The pivot is the local origin, so width 100 with pivot 0.25 spans -25 to 75.
  return {-pivot_ * s, (1.0f - pivot_) * s};
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
  return ui::cornersOf(localToWorldMatrix(), rect());
}

Rect RectTransform::screenRect() const { return ui::boundsOf(screenCorners()); }

glm::vec2 RectTransform::screenToLocal(const glm::vec2& px) const {
  return ui::screenToLocal(localToWorldMatrix(), px);
}

bool RectTransform::containsScreenPoint(const glm::vec2& px) const {
  return rect().contains(screenToLocal(px));
}

namespace ui {

std::array<glm::vec2, 4> cornersOf(const glm::mat4& m, const Rect& r) {
  const glm::vec2 local[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  std::array<glm::vec2, 4> out;
  // w = 1 applies the translation; z is dropped, since the view is along that axis.
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0, 1));
  return out;
}

Rect boundsOf(const std::array<glm::vec2, 4>& c) {
  // Starts from a real corner, as a zero rect would pull the screen origin into the bounds.
  Rect r{c[0], c[0]};
  for (int i = 1; i < 4; ++i) {
    r.min = glm::min(r.min, c[i]);
    r.max = glm::max(r.max, c[i]);
  }
  return r;
}

glm::vec2 screenToLocal(const glm::mat4& m, const glm::vec2& px) {
  // The screen is an orthographic view down the z axis: solve px = origin + a*ex + b*ey in
  // the screen plane, which also covers rects tilted about x or y.
  const glm::vec2 o(m[3]);
  const glm::vec2 ex(m[0]);
  const glm::vec2 ey(m[1]);
  const float det = ex.x * ey.y - ex.y * ey.x;
  // An infinite point fails Rect::contains(), so a rect seen edge-on is not hit.
  if (std::abs(det) < 1e-12f) return glm::vec2(INFINITY);  // seen edge-on
  const glm::vec2 d = px - o;
  // Cramer's rule: ex (2, 0), ey (0, 2) and d (10, 6) give det 4 and the local point (5, 3).
  return {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
}

GameObject& createUiObject(std::string name, GameObject* parent) {
  GameObject& obj = Engine::current().createObject(std::move(name), parent);
  // The transform is switched first, because the anchored position exists only on a RectTransform;
  // zero puts the pivot on the anchor reference.
  obj.useTransform<RectTransform>().setAnchoredPosition(glm::vec2(0));
  return obj;
}

RectTransform& rectOf(const GameObject& obj) {
  RectTransform* rt = RectTransform::of(obj);
  // Where asserts are compiled out, the object must already be known to have a RectTransform, as
  // the pointer is dereferenced next.
  assert(rt && "not a UI object");
  return *rt;
}

}  // namespace ui
}  // namespace qb::engine
