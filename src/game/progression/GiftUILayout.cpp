/*
 * Builds the object trees of the gift panel and the opened-gift window; it holds no state and
 * wires up no clicks. The window gets an empty grid and an inactive holder of cell templates.
 * Template names come from arrays in GiftUI and their looks from tables here, paired by index, so
 * both sides must change together.
 */
#include "game/progression/GiftUILayout.h"

#include <fmt/format.h>

#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/GiftUI.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

namespace {

struct CellLook {
  const char* pic;
  const char* text;
  glm::vec2 picSize{72, 72};
};

void giftCell(GameObject& parent, const char* name, const CellLook& look) {
  GameObject& c = ui::createUiObject(name, &parent);
  ui::rectOf(c).setSizeDelta({120, 120});
  c.addComponent<Image>("white").color = kCell;
  label("text", c, {0, -42}, {116, 28}, 22, kGold).text = look.text;
  picture("icon", c, {0, 4}, look.picSize * 0.8f, look.pic);
  // The name label gets no text here. It shrinks its text, so a long name has to fit 114 units.
  Text& title = label("name", c, {0, 44}, {114, 26}, 15, kTitle);
  title.bold = true;
  title.shrinkToFit = true;
}

}  // namespace

void layoutGiftOpenUI(GameObject& window) {
  panelFrame(window, {780, 480});
  GameObject& grid = node("grid", window, {0, 10}, {720, 260});
  auto& g = grid.addComponent<GridLayout>();
  g.cellSize = {120, 120};
  g.spacing = {12, 12};
  // Five 120-unit cells and four 12-unit gaps take 648 of the grid's 720; two rows take 252 of its
  // 260.
  g.columns = 5;
  g.padding = {0, 0, 0, 0};
  button("button1", window, {0, -180}, {240, 68}, padded(kGreen, 26));
  GameObject& holder = node("templates", window, {0, 0}, {0, 0});
  holder.setActive(false);
  // In GiftUI::kGrantCellNames order, then kBundleCellNames.
  const CellLook grants[GiftUI::kGrantingCells] = {
      {"skill_0", "1"}, {"skill_1", "1"},          {"skill_2", "1"},
      {"skill_3", "1"}, {"coin", "300", {56, 56}}, {"diamond", "20", {56, 56}},
      {"coin", "888"},  {"diamond", "100"}};
  for (int i = 0; i < GiftUI::kGrantingCells; ++i)
    giftCell(holder, GiftUI::kGrantCellNames[i], grants[i]);
  // The loop below runs to the size of kBundleCellNames, so a name added there needs a row here.
  const CellLook bundles[4] = {
      {"wq14", "", {112, 56}}, {"wq22", "", {112, 56}}, {"plant_5", ""}, {"plant_7", ""}};
  for (size_t i = 0; i < GiftUI::kBundleCellNames.size(); ++i)
    giftCell(holder, GiftUI::kBundleCellNames[i], bundles[i]);
}

void layoutGiftUI(GameObject& panel) {
  panelFrame(panel, {960, 580});
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -300, 0 and 300, leaving 100 units between the 200-wide boxes.
    const float x = -300.0f + 300.0f * static_cast<float>(i);
    GameObject& box = node(fmt::format("rawImage{}", i + 1).c_str(), panel, {x, 50}, {200, 200});
    box.addComponent<Image>(fmt::format("gift_box{}", i + 1));
    label("text", box, {0, -132}, {290, 40}, 26, kTitle);
    ButtonStyle style = padded(i == 0 ? kGreen : kBlue, 24);
    // Only the free box keeps the button's own caption; the other two carry price labels instead.
    style.caption = i == 0;
    Button& b = button("upButton", box, {0, -200}, {230, 66}, style);
    if (i == 1) label("moneyText", b.gameObject(), {0, 0}, {220, 40}, 26, kGold);
    if (i == 2) {
      picture("rawImage", b.gameObject(), {-45, 0}, {30, 30}, "diamond");
      label("diamondText", b.gameObject(), {15, 0}, {150, 40}, 26, kCyan);
    }
  }
  label("tipText", panel, {0, -254}, {900, 40}, 20, kBody);
}

}  // namespace qb::game
