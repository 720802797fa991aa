/*
 * Builds interface objects from a few shared pieces: node creates and places a bare object, and
 * the label, picture, button, list and frame builders add components on top of it. A pop-up is
 * made in a fixed order: popup creates it inactive, panelFrame and the layout fill it, and
 * finishPopup adds its OpenUI and activates it.
 */
#include "game/screens/PanelKit.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/OpenUI.h"

namespace qb::game::kit {
using namespace qb::engine;

glm::vec4 hexColor(uint32_t rgb) {
  // 0xFFC83D splits into 255, 200 and 61, giving about (1, 0.784, 0.239). Bits above the low 24
  // are ignored.
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

GameObject& node(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size,
                 glm::vec2 anchor) {
  GameObject& o = ui::createUiObject(name, &parent);
  RectTransform& rt = ui::rectOf(o);
  // With both anchors on one point, the size delta is the size itself and the position is an
  // offset from that point.
  rt.setAnchors(anchor, anchor);
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(pos);
  return o;
}

GameObject& nodeAtPixel(const char* name, GameObject& parent, glm::vec2 px, glm::vec2 size,
                        glm::vec2 anchor) {
  GameObject& o = ui::createUiObject(name, &parent);
  RectTransform& rt = ui::rectOf(o);
  rt.setAnchors(anchor, anchor);
  rt.setSizeDelta(size);
  // This position is in screen pixels, while the size above stays in canvas units.
  o.transform().setPosition({px.x, px.y, 0});
  return o;
}

Text& label(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size, float fontSize,
            glm::vec4 color, TextAlign align) {
  auto& t = node(name, parent, pos, size).addComponent<Text>();
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = align;
  return t;
}

Image& picture(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size, const char* pic,
               glm::vec4 color) {
  auto& img = node(name, parent, pos, size).addComponent<Image>(pic);
  img.color = color;
  img.raycastTarget = false;
  return img;
}

Button& button(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size,
               const ButtonStyle& style) {
  GameObject& o = node(name, parent, pos, size, style.anchor);
  o.addComponent<Image>("button").color = style.tint;
  auto& b = o.addComponent<Button>();
  if (style.caption)
    label("text", o, {0, 0}, size - style.captionInset, style.fontSize, kTitle).bold = style.bold;
  return b;
}

Text* caption(Button& b) {
  GameObject* c = b.gameObject().find("text");
  return c ? c->getComponent<Text>() : nullptr;
}

GameObject& scrollList(GameObject& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                       glm::vec2 cellSize, int columns, bool fit, const ListStyle& style) {
  GameObject& view = node(name, parent, pos, size);
  if (style.backing) view.addComponent<Image>("white").color = {0, 0, 0, 0.15f};
  view.addComponent<ScrollRect>();
  GameObject& content = ui::createUiObject("Content", &view);
  RectTransform& rt = ui::rectOf(content);
  // Anchored along the view's whole top edge with the pivot there, so a width delta of 0 matches
  // the view's width and added height extends downward. With fit, the height starts at 0 and is
  // left to the grid.
  rt.setAnchors({0, 1}, {1, 1});
  rt.setPivot({0.5f, 1});
  rt.setSizeDelta({0, fit ? 0 : size.y});
  rt.setAnchoredPosition({0, 0});
  auto& grid = content.addComponent<GridLayout>();
  grid.cellSize = cellSize;
  grid.columns = columns;
  grid.spacing = {style.spacing, style.spacing};
  grid.padding = {style.padding, style.padding, style.padding, style.padding};
  grid.fitHeight = fit;
  return content;
}

GameObject& panelFrame(GameObject& panel, glm::vec2 size, const FrameStyle& style) {
  ui::rectOf(panel).setSizeDelta(size);
  panel.addComponent<Image>("panel").color = kSlate;
  panel.addComponent<CanvasGroup>();
  // OpenUI::awake finds the close button by the path "up/CloseButton", so these two names must not
  // change alone.
  GameObject& up = node("up", panel, {0, size.y / 2 - style.titleDrop}, {size.x, 64});
  // In a panel 600 wide the title ends 230 right of the centre and the close button spans 232 to
  // 288, so they do not overlap.
  label("title", up, {0, 0}, {size.x - 140, 56}, style.titleSize, kTitle).bold = true;
  if (!style.closeButton) return up;
  GameObject& close = node("CloseButton", up, {size.x / 2 - 40, 0}, {56, 56});
  close.addComponent<Image>("close").color = kBody;
  close.addComponent<Button>();
  return up;
}

GameObject& popup(GameObject& canvas, const char* name) {
  GameObject& p = ui::createUiObject(name, &canvas);
  p.setActive(false);
  return p;
}

void finishPopup(GameObject& panel) {
  panel.addComponent<OpenUI>();
  ui::rectOf(panel).setAnchoredPosition(kOffScreen);
  // Activated last: OpenUI's awake looks for the close button, which must be in place by then.
  panel.setActive(true);
}

}  // namespace qb::game::kit
