/*
 * Small constructors that all rest on node, which creates and places a UI object; the others add
 * components to it and return the part a caller may want to adjust further.
 */
#include "game/build/PanelKit.h"

#include "engine/ui/RectTransform.h"
#include "game/progression/ElementTag.h"

namespace qb::game::kit {
using namespace qb::engine;

// Takes 0xRRGGBB and ignores higher bits; alpha is 1. For example 0xFFC83D gives 255, 200 and 61
// over 255, about (1, 0.784, 0.239).
glm::vec4 hexColor(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

GameObject& node(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size,
                 glm::vec2 anchor) {
  GameObject& o = ui::createUiObject(name, &parent);
  RectTransform& rt = ui::rectOf(o);
  // With both anchors at the same point the size delta is the object's actual size; with separate
  // anchors it would be added to the stretch between them.
  rt.setAnchors(anchor, anchor);
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(pos);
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

GameObject& elementTag(GameObject& parent, glm::vec2 pos, glm::vec2 size, float fontSize,
                       bool followsEquipped) {
  GameObject& o = node("element", parent, pos, size);
  // Taps on the pill's picture pass through, so a tag laid over a button does not block it.
  o.addComponent<Image>("button").raycastTarget = false;
  label("text", o, {0, 0}, size, fontSize, {0.1f, 0.1f, 0.12f, 1}).bold = true;
  o.addComponent<ElementTag>().followsEquipped = followsEquipped;
  return o;
}

}  // namespace qb::game::kit
