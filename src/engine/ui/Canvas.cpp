/*
 * Fits a root object to the screen and keeps the layout below it current. awake() prepares the
 * RectTransform and runs the first refresh(); later refreshes redo the root only when the screen
 * size differs from the one last laid out. Each refresh then places this canvas's grids, outermost
 * first, and clamps its scroll views last, on the sizes the grids left. Grids and scroll views
 * come from live lists shared by all canvases, so each one's root is compared with this object.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRegistry.h"

namespace qb::engine {

namespace {
// Depth below the scene root, and that root.
int depthOf(const GameObject& obj, const GameObject*& root) {
  int d = 0;
  root = &obj;
  for (const GameObject* p = obj.parent(); p; p = p->parent()) {
    ++d;
    root = p;
  }
  return d;
}
}  // namespace

float Canvas::scaleFactor() const {
  // On a 960 x 720 screen with the default reference, w is 0.75 and h is 1, so Shrink gives 0.75
  // and the root becomes 1280 x 960 units. The max with 1 keeps a zero reference size from
  // dividing by zero.
  const float w = static_cast<float>(Screen::width()) / std::max(1.0f, referenceSize.x);
  const float h = static_cast<float>(Screen::height()) / std::max(1.0f, referenceSize.y);
  switch (scaling) {
    case CanvasScaling::MatchHeight:
      return h;
    case CanvasScaling::MatchWidth:
      return w;
    case CanvasScaling::Shrink:
      break;
  }
  return std::min(w, h);
}

Canvas* Canvas::of(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) return c;
  return nullptr;
}

void Canvas::awake() {
  if (gameObject().parent()) Log::errorf("canvas {} is not a root object", gameObject().path());
  RectTransform* rt = RectTransform::of(gameObject());
  if (!rt) rt = &gameObject().useTransform<RectTransform>();
  rt->setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
  rt->setPivot(glm::vec2(0.5f));
  // Forget the last size so that the refresh below places the root even if the screen has not
  // changed.
  laidOutFor_ = {0, 0};
  refresh();
}

void Canvas::onEnable() { ui::addLive(this); }
void Canvas::onDisable() { ui::removeLive(this); }

void Canvas::refresh() {
  RectTransform* rt = RectTransform::of(gameObject());
  if (!rt) return;
  const glm::ivec2 screen(Screen::width(), Screen::height());
  if (screen != laidOutFor_) {
    const float s = scaleFactor();
    rt->setLocalPosition(glm::vec3(glm::vec2(screen) * 0.5f, 0));
    rt->setLocalScale(glm::vec3(s, s, 1));
    rt->setLocalRotation(glm::quat(1, 0, 0, 0));
    rt->setSizeDelta(glm::vec2(screen) / s);
    laidOutFor_ = screen;
  }
  const GameObject* root = nullptr;
  // Most frames no grid has anything to do; only then are they placed in order.
  bool stale = false;
  for (GridLayout* g : ui::liveList<GridLayout>()) {
    if (!g->needsLayout()) continue;
    depthOf(g->gameObject(), root);
    if (root == &gameObject()) {
      stale = true;
      break;
    }
  }
  if (stale) {
    // Outer grids first: an inner grid's cells are sized by the grid around it.
    std::vector<std::pair<int, GridLayout*>> grids;
    // Every grid of this canvas is collected, not just the stale ones, because laying out an outer
    // grid can make an inner one stale; needsLayout() is therefore asked again in the loop, just
    // before each turn.
    for (GridLayout* g : ui::liveList<GridLayout>()) {
      const int depth = depthOf(g->gameObject(), root);
      if (root == &gameObject()) grids.emplace_back(depth, g);
    }
    std::stable_sort(grids.begin(), grids.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [d, g] : grids)
      if (g->needsLayout()) g->layout();
  }
  // depthOf is called here for the root it writes; the depth is never negative, so the root
  // comparison decides.
  for (ScrollRect* s : ui::liveList<ScrollRect>())
    if (depthOf(s->gameObject(), root) >= 0 && root == &gameObject()) s->clamp();
}

namespace ui {
Canvas& createCanvas(std::string name) {
  GameObject& obj = createUiObject(std::move(name));
  return obj.addComponent<Canvas>();
}
}  // namespace ui

}  // namespace qb::engine
