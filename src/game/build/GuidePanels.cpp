/*
 * Builds the guide's canvas at sort order 40 with its named children, then attaches GuideUI to the
 * canvas object once they all exist.
 */
#include "game/build/GuidePanels.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/GuideUI.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

namespace {
// A rounded box with one line of text that lets taps through.
GameObject& bubble(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size,
                   glm::vec2 anchor = {0.5f, 0.5f}) {
  GameObject& b = node(name, parent, pos, size, anchor);
  auto& img = b.addComponent<Image>("panel");
  img.color = {0.06f, 0.08f, 0.12f, 0.94f};
  img.raycastTarget = false;
  // The text box is inset by 12 units at each side and 4 at top and bottom: a 560 x 70 bubble
  // leaves 536 x 62 for wrapped text.
  Text& t = label("text", b, {0, 0}, size - glm::vec2(24, 8), 24, kTitle);
  t.wrap = true;
  t.bold = true;
  return b;
}
}  // namespace

void buildGuidePanels(Engine&) {
  Canvas& cv = ui::createCanvas("GuideCanvas");
  cv.sortOrder = 40;
  GameObject& root = cv.gameObject();
  bubble("bubble", root, {0, 0}, {560, 70});
  // Anchored to the top centre, so y = -120 is measured down from the canvas's top edge and not
  // from its middle.
  bubble("notice", root, {0, -120}, {620, 70}, {0.5f, 1});
  Image& hand = picture("hand", root, {0, 0}, {84, 84}, "hand");
  // Moves the hand's reference point to its top edge, about 38 units from the left of its 84, so
  // positioning the hand places that point.
  ui::rectOf(hand.gameObject()).setPivot({29 / 64.0f, 1});
  GameObject& skip = node("skipButton", root, {0, -40}, {220, 52}, {0.5f, 1});
  skip.addComponent<Image>("button").color = kGrey;
  skip.addComponent<Button>();
  label("text", skip, {0, 0}, {210, 48}, 22, kTitle).bold = true;
  root.addComponent<GuideUI>();
}

}  // namespace qb::game
