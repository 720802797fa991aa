/*
 * Flattens a canvas's object tree into draw items by a depth-first walk. Each step takes the
 * parent's world matrix and size plus a State of alpha, tint and clip, and hands its own on to the
 * children. An item is appended before the children are visited, which is what puts parents behind
 * them. Canvases are ordered separately, and collectDrawList appends to the caller's list without
 * clearing it.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"

namespace qb::engine {

float UiDrawItem::fontPixels() const { return text ? text->fontSize * scale : 0.0f; }

namespace {

// Passed by value down the walk, so what one object changes reaches its subtree but not its
// siblings. clip has meaning only while clipped is true.
struct State {
  float alpha = 1;
  glm::vec4 tint{1};
  bool clipped = false;
  Rect clip;
};

void fillGeometry(UiDrawItem& item, const glm::mat4& world, const Rect& local) {
  item.corners = ui::cornersOf(world, local);
  const auto& c = item.corners;
  item.bounds = ui::boundsOf(c);
  const glm::vec2 ex = c[1] - c[0];
  const glm::vec2 ey = c[3] - c[0];
  item.size = {glm::length(ex), glm::length(ey)};
  item.rotation = glm::degrees(std::atan2(ex.y, ex.x));
  const float h = local.height();
  // A rect without height has no ratio to take, so the length of the matrix's y column stands in.
  // Otherwise a rect 40 units high that covers 60 pixels gives 1.5.
  item.scale = h > 0 ? item.size.y / h : glm::length(glm::vec2(world[1]));
}

// World matrices and sizes are carried down the walk, not recomputed from the root per node.
void walk(const GameObject& obj, State st, const glm::mat4& parentWorld,
          const glm::vec2& parentSize, std::vector<UiDrawItem>& out) {
  if (!obj.activeSelf()) return;
  const RectTransform* rt = RectTransform::of(obj);
  bool clipsChildren = false;
  bool graphics = false;
  // This pass runs over all components before any item is made, so a CanvasGroup or Button listed
  // after an Image on the same object still affects that Image.
  for (auto& c : obj.components()) {
    if (!c->enabled()) continue;
    switch (ui::kindOf(c.get())) {
      case UiKind::Image:
      case UiKind::Text:
        graphics = true;
        break;
      case UiKind::CanvasGroup:
        st.alpha *= static_cast<const CanvasGroup&>(*c).alpha;
        break;
      case UiKind::Button:
        st.tint *= static_cast<const Button&>(*c).tint();
        break;
      case UiKind::ScrollRect:
        clipsChildren = true;
        break;
      default:
        break;
    }
  }
  // Children multiply into this alpha, so the whole subtree is dropped here.
  if (st.alpha <= 0) return;
  const glm::mat4 world = parentWorld * obj.transform().localMatrix();
  // Under a plain Transform the children see a parent size of zero, so their size is their
  // sizeDelta alone.
  const glm::vec2 size = rt ? rt->sizeFor(parentSize) : glm::vec2(0);
  if (rt && (graphics || clipsChildren)) {
    const Rect local = rt->rectFor(parentSize);
    for (auto& c : obj.components()) {
      if (!c->enabled()) continue;
      const UiKind kind = ui::kindOf(c.get());
      UiDrawItem item;
      if (kind == UiKind::Image) {
        auto* img = static_cast<const Image*>(c.get());
        if (img->fill() <= 0) continue;
        item.kind = UiDrawItem::Kind::Image;
        item.image = img;
        item.color = img->color;
      } else if (kind == UiKind::Text) {
        auto* txt = static_cast<const Text*>(c.get());
        if (txt->text.empty()) continue;
        item.kind = UiDrawItem::Kind::Text;
        item.text = txt;
        item.color = txt->color;
      } else {
        continue;
      }
      item.color *= st.tint;
      item.color.a *= st.alpha;
      if (item.color.a <= 0) continue;
      item.object = &obj;
      fillGeometry(item, world, local);
      item.clipped = st.clipped;
      item.clip = st.clip;
      if (st.clipped && item.bounds.intersect(st.clip).empty()) continue;
      out.push_back(item);
    }
    // The clip narrows only after the object's own items are out, so a background on the scroll
    // view is cut by outer viewports but not by its own. The viewport enters as axis-aligned
    // bounds, so a rotated one clips to its bounding box.
    if (clipsChildren) {
      const Rect view = ui::boundsOf(ui::cornersOf(world, local));
      st.clip = st.clipped ? st.clip.intersect(view) : view;
      st.clipped = true;
    }
  }
  for (auto& child : obj.children()) walk(*child, st, world, size, out);
}

}  // namespace

namespace ui {

std::vector<Canvas*> canvasesInOrder(const Engine& engine) {
  // Live canvases on root objects, by sort order and then by their root's place in the scene.
  std::vector<std::pair<size_t, Canvas*>> found;
  for (Canvas* c : liveList<Canvas>()) {
    const GameObject& obj = c->gameObject();
    // The list is shared by all engines, and a canvas below another object is not drawn as a
    // canvas of its own.
    if (&obj.engine() != &engine || obj.parent()) continue;
    const auto& roots = engine.roots();
    size_t index = 0;
    while (index < roots.size() && roots[index].get() != &obj) ++index;
    found.emplace_back(index, c);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.second->sortOrder != b.second->sortOrder)
      return a.second->sortOrder < b.second->sortOrder;
    // Equal sort orders fall back to the root index, since std::sort alone does not keep the order
    // of equal elements.
    return a.first < b.first;
  });
  std::vector<Canvas*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

void collectDrawList(Canvas& canvas, std::vector<UiDrawItem>& out) {
  // Refreshing comes before the walk because the walk reads the positions and sizes as they stand.
  canvas.refresh();
  if (!canvas.isActiveAndEnabled()) return;
  // The identity matrix and zero parent size make the root's own local matrix and sizeDelta the
  // starting point in screen pixels.
  walk(canvas.gameObject(), State{}, glm::mat4(1), glm::vec2(0), out);
}

}  // namespace ui
}  // namespace qb::engine
