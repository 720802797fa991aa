/*
 * Builds the planting panel's object tree and, apart from it, the template for a growing plant's
 * row. layoutPlantUI sets the frame, the heading row and two scrolled grids, then fills the right
 * grid through shopEntry; the left grid stays empty until PlantUI copies the template into it. The
 * node names are a contract: the bindParts methods look parts up by paths such as
 * left/scroll/Content, so a name changed here must change there too.
 */
#include "game/progression/PlantUILayout.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/content/Content.h"
#include "game/progression/PlantShopPanel.h"
#include "game/progression/PlantUI.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

namespace {

const glm::vec4 kPlantCell{0.16f, 0.20f, 0.27f, 1};

// 580 high: the wallet in the top corner stays in sight while buying.
const glm::vec2 kPanel{1240, 580};
const glm::vec2 kShopCell{385, 150};
const glm::vec2 kListCell{395, 96};

// A grid of cells from the top left of its side, unshaded: the side is shaded already.
GameObject& scrolledGrid(GameObject& side, glm::vec2 size, glm::vec2 cell, int columns) {
  return scrollList(side, "scroll", {0, 0}, size, cell, columns, true, {false, 10, 10});
}

void shopEntry(GameObject& grid, const PlantDef& d) {
  GameObject& e = node(fmt::format("plantShop{}", d.id).c_str(), grid, {0, 0}, kShopCell);
  e.addComponent<Image>("panel").color = kPlantCell;
  picture("image", e, {-150, 10}, {64, 64}, d.png.c_str());
  label("name", e, {-37, 50}, {150, 40}, 18, kTitle, TextAlign::MiddleLeft).bold = true;
  // 16: five German lines would run out of the cell at 18.
  label("desc", e, {-37, -26}, {150, 96}, 16, kBody, TextAlign::UpperLeft);
  Button& b = button("upButton", e, {117, 0}, {140, 124}, {kGreen, 20});
  // The caption moves to the upper half of the button, y 4 to 48, leaving -48 to 0 for the price
  // line.
  ui::rectOf(caption(b)->gameObject()).setAnchoredPosition({0, 26});
  ui::rectOf(caption(b)->gameObject()).setSizeDelta({138, 44});
  picture("rawImage", b.gameObject(), {-40, -24}, {26, 26}, "diamond");
  // 16, not larger: "Event-Geschenk" stays inside the button on one line.
  Text& money = label("moneyText", b.gameObject(), {0, -24}, {138, 48}, 16, kGold);
  picture("coin", money.gameObject(), {-42, 0}, {24, 24}, "coin");
  label("diamondText", b.gameObject(), {10, -24}, {100, 32}, 18, kCyan);
  // Added after the parts, so they exist when the component comes to bind them.
  e.addComponent<PlantShopPanel>().set(d);
}

}  // namespace

GameObject& layoutPlantPanel(Engine& engine) {
  GameObject& t = engine.createTemplate("plantPanel");
  t.useTransform<RectTransform>().setSizeDelta(kListCell);
  t.addComponent<Image>("panel").color = kPlantCell;
  // renderLeft replaces this picture with that of the plant's kind.
  picture("upImage", t, {-158, 0}, {72, 72}, "plant_0");
  picture("downImage", t, {-158, 0}, {84, 84}, "ring", {1, 1, 1, 0.35f});
  label("name", t, {-34, 0}, {150, 80}, 20, kTitle, TextAlign::MiddleLeft);
  // Time and button share one centre; PlantUI shows one and hides the other.
  label("time", t, {115, 0}, {150, 44}, 24, kBody);
  button("button", t, {115, 0}, {150, 64}, {kGreen, 20, false, {4, 4}});
  t.addComponent<PlantPanel>();
  return t;
}

void layoutPlantUI(GameObject& panel, const Content& content) {
  panelFrame(panel, kPanel);
  GameObject& row = node("row", panel, {0, kPanel.y / 2 - 88}, {kPanel.x, 44});
  label("text1", row, {-402, 0}, {400, 40}, 24, kGold);
  label("text2", row, {212, 0}, {780, 40}, 24, kTitle);
  // 450 high and centred at -55, the body runs from -280 to 170: 10 above the panel's lower edge
  // and 10 below the row, which ends at 180.
  const float bodyH = kPanel.y - 130;
  const float bodyY = -kPanel.y / 2 + bodyH / 2 + 10;
  GameObject& left = node("left", panel, {-402, bodyY}, {kListCell.x + 30, bodyH});
  left.addComponent<Image>("panel").color = {0, 0, 0, 0.18f};
  GameObject& right = node("right", panel, {212, bodyY}, {2 * kShopCell.x + 30, bodyH});
  right.addComponent<Image>("panel").color = {0, 0, 0, 0.18f};
  scrolledGrid(left, {kListCell.x + 30, bodyH}, kListCell, 1);
  GameObject& shop = scrolledGrid(right, {2 * kShopCell.x + 30, bodyH}, kShopCell, 2);
  // A kind without a content record is skipped and leaves no gap, so an entry's position need not
  // equal its id; lookups go by id.
  for (int id = 0; id < PlantDef::kKinds; ++id)
    if (const PlantDef* d = content.plant(id)) shopEntry(shop, *d);
}

}  // namespace qb::game
