/*
 * Builds the shop panel as a frame, a scroll list and a single weapon cell kept under an inactive
 * holder as the template to copy. Control runs one way, from layoutShopUI through weaponCell, and
 * nothing is kept here afterwards. The strings given to the parts are the contract with ShopUI and
 * wqPanel, which look them up by path, so a renamed part must be renamed there too.
 */
#include "game/progression/ShopUILayout.h"

#include "engine/ui/RectTransform.h"
#include "game/progression/ElementTag.h"
#include "game/progression/ShopUI.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

namespace {

GameObject& weaponCell(GameObject& parent) {
  GameObject& c = ui::createUiObject("wqCell", &parent);
  // Inactive while it is put together, so wqPanel cannot wake and bind before its parts exist.
  c.setActive(false);
  ui::rectOf(c).setSizeDelta({920, 150});
  c.addComponent<Image>("white").color = kCell;
  picture("rawImage", c, {-345, 0}, {192, 96}, "wq1");
  Text& name = label("nameText", c, {-105, 50}, {280, 40}, 26, kTitle, TextAlign::MiddleLeft);
  name.bold = true;
  name.shrinkToFit = true;
  label("levelText", c, {-105, 16}, {280, 28}, 20, kGold, TextAlign::MiddleLeft);
  label("memoText", c, {-105, -36}, {280, 72}, 15, kBody, TextAlign::UpperLeft);
  GameObject& stats = node("stats", c, {135, 0}, {180, 100});
  label("adText", stats, {0, 32}, {180, 30}, 18, kBody, TextAlign::MiddleLeft).shrinkToFit = true;
  label("asText", stats, {0, 0}, {180, 30}, 18, kBody, TextAlign::MiddleLeft).shrinkToFit = true;
  label("magText", stats, {0, -32}, {180, 30}, 18, kBody, TextAlign::MiddleLeft);
  Button& up = button("upButton", c, {340, 28}, {220, 76}, padded(kGreen, 22));
  GameObject& ub = up.gameObject();
  // The caption moves up to leave room for the price: 34 high around 16 it ends at -1, and the
  // price row, 30 high around -17, starts at -2.
  ui::rectOf(caption(up)->gameObject()).setAnchoredPosition({0, 16});
  ui::rectOf(caption(up)->gameObject()).setSizeDelta({210, 34});
  picture("rawImage", ub, {-50, -17}, {26, 26}, "diamond");
  // The money text overlaps the diamond picture and text on the same row, so only one of the two
  // prices can be shown at a time.
  label("moneyText", ub, {0, -17}, {210, 30}, 22, kGold).shrinkToFit = true;
  label("diamondText", ub, {12, -17}, {150, 30}, 22, kCyan);
  button("equipButton", c, {340, -46}, {220, 52}, padded(kBlue, 22));
  ElementTag::make(c, {-345, -56}, {110, 28}, 16);
  c.addComponent<wqPanel>();
  return c;
}

}  // namespace

void layoutShopUI(GameObject& panel) {
  // 580 high: the wallet in the top corner stays clear of the panel, in sight while buying.
  const glm::vec2 size{980, 580};
  panelFrame(panel, size);
  GameObject& wp = node("WqPanel", panel, {0, -30}, {940, 500});
  scrollList(wp, "Scroll View", {0, 0}, {940, 500}, {920, 150});
  GameObject& holder = node("templates", panel, {0, 0}, {0, 0});
  holder.setActive(false);
  // Active under an inactive holder: copies wake, the template never.
  weaponCell(holder).setActive(true);
}

}  // namespace qb::game
