/*
 * Builds the achievements panel in code: the frame, the scrolling list and one hidden cell. Parts
 * are created parent first, since the amount hangs under the reward picture and the fill under its
 * bar. AchvCellPanel is added once the cell's parts exist.
 */
#include "game/progression/AchvUILayout.h"

#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/AchvUI.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

namespace {

void achvCell(GameObject& holder) {
  GameObject& c = ui::createUiObject("achvCell", &holder);
  ui::rectOf(c).setSizeDelta({940, 42});
  c.addComponent<Image>("white").color = kCell;
  label("title", c, {-310, 0}, {300, 40}, 20, kTitle, TextAlign::MiddleLeft).bold = true;
  Image& icon = picture("rawImage", c, {-125, 0}, {32, 32}, "diamond");
  label("diamondText", icon.gameObject(), {50, 0}, {70, 32}, 20, kCyan, TextAlign::MiddleLeft);
  label("rateText", c, {110, 9}, {360, 22}, 17, kBody);
  Image& back = picture("backImage", c, {110, -11}, {360, 12}, "white", {0.08f, 0.1f, 0.14f, 1});
  GameObject& fore = node("foreImage", back.gameObject(), {0, 0}, {0, 12});
  RectTransform& frt = ui::rectOf(fore);
  // Anchored and pivoted at the left middle, the fill grows rightwards from the bar's left end as
  // its width goes from 0 to the bar's 360, which AchvUI::kBarWidth must match.
  frt.setAnchors({0, 0.5f}, {0, 0.5f});
  frt.setPivot({0, 0.5f});
  frt.setAnchoredPosition({0, 0});
  auto& bar = fore.addComponent<Image>("white");
  bar.color = kGold;
  bar.raycastTarget = false;
  button("button", c, {385, 0}, {160, 36}, padded(kGreen, 19));
  c.addComponent<AchvCellPanel>();
}

}  // namespace

void layoutAchvUI(GameObject& panel) {
  // 580 high: the wallet in the top corner stays clear of the panel.
  panelFrame(panel, {980, 580});
  // Ten rows of 42 fit the view: every achievement is in sight without scrolling.
  GameObject& content = scrollList(panel, "Scroll View", {0, -30}, {960, 500}, {940, 42});
  // With gaps of 6, ten rows take 10 * 42 + 9 * 6 = 474 of the view's 500.
  content.getComponent<GridLayout>()->spacing = {6, 6};
  GameObject& holder = node("templates", panel, {0, 0}, {0, 0});
  // The inactive holder keeps the template itself from being drawn.
  holder.setActive(false);
  achvCell(holder);
}

}  // namespace qb::game
