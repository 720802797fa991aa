/*
 * Builds the city panel's object tree: a frame and two sheets of equal size in the same place,
 * each with a tab above its top edge. The node names form the paths that MainCityUI::bindParts()
 * looks up, so a rename here needs the same rename there.
 */
#include "game/progression/MainCityUILayout.h"

#include "engine/ui/RectTransform.h"
#include "game/progression/MainCityUI.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

namespace {

const glm::vec2 kSheetSize{900, 440};

// The tab is added before any content because MainCityUI::showSub() takes child 0 for the tab.
// With a height of 440 its centre lies at 220 + 26 = 246; being 52 high, it rests on the sheet's
// top edge at 220. The two tabX values, -330 and -100, keep 210-wide tabs 20 apart, so neither
// covers the other.
GameObject& sheet(GameObject& panel, const char* name, float tabX) {
  GameObject& s = node(name, panel, {0, -60}, kSheetSize);
  s.addComponent<Image>("white").color = kSheet;
  button("tab", s, {tabX, kSheetSize.y / 2 + 26}, {210, 52}, padded({0.22f, 0.27f, 0.36f, 1}, 22));
  return s;
}

// A button with its caption in the upper part and a price line beneath.
void priceButton(GameObject& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                 float fontSize, glm::vec2 caption, const char* price, float priceY,
                 glm::vec2 priceSize, float priceFont) {
  Button& b = button(name, parent, pos, size, padded(kGreen, fontSize));
  // The parameter caption hides the kit function of the same name, hence the qualified call.
  RectTransform& rt = ui::rectOf(kit::caption(b)->gameObject());
  // caption is not a point: x is the text's width and y its height above the centre. {300, 18}
  // gives a box 300 by 40, raised by 18.
  rt.setAnchoredPosition({0, caption.y});
  rt.setSizeDelta({caption.x, 40});
  label(price, b.gameObject(), {0, priceY}, priceSize, priceFont, kGold);
}

void upgradeSheet(GameObject& panel) {
  GameObject& up = sheet(panel, "upPanel", -330);
  GameObject& frame = node("frame", up, {-250, -10}, {300, 300});
  frame.addComponent<Image>("ring").color = kGold;
  picture("inner", frame, {0, 0}, {250, 250}, "circle", {0.12f, 0.15f, 0.2f, 1});
  picture("picture", frame, {0, 0}, {200, 200}, "city");
  GameObject& row = node("row", up, {170, 50}, {500, 230});
  label("levelLabel", row, {-120, 85}, {240, 44}, 26, kBody, TextAlign::MiddleLeft);
  label("levelText", row, {120, 85}, {240, 44}, 34, kGold, TextAlign::MiddleRight).bold = true;
  label("memoText", row, {0, -20}, {480, 150}, 20, kBody, TextAlign::UpperLeft);
  priceButton(up, "upButton", {170, -150}, {320, 92}, 26, {300, 18}, "costText", -20, {300, 34},
              24);
  // What the next level gives: the base's hit points now and after.
  label("effect", up, {170, -76}, {480, 40}, 24, kGold).bold = true;
}

void buildSheet(GameObject& panel) {
  GameObject& build = sheet(panel, "buildPanel", -100);
  GameObject& content = scrollList(build, "scrollRect", {0, -6}, {880, 410}, {164, 390}, 5, false);
  // Paired by index with kCellNames, so both lists must keep the same tower order.
  const char* pics[MainCityUI::kTowerCount] = {"ta_gift", "ta_achv", "ta_ad", "ta_monster",
                                               "ta_plant"};
  for (int i = 0; i < MainCityUI::kTowerCount; ++i) {
    GameObject& c = ui::createUiObject(MainCityUI::kCellNames[i], &content);
    c.addComponent<Image>("white").color = kCell;
    picture("rawImage", c, {0, 115}, {110, 110}, pics[i]);
    picture("lockImage", c, {0, 115}, {50, 50}, "lock");
    priceButton(c, "button", {0, -120}, {148, 96}, 22, {140, 20}, "moneyText", -20, {140, 34}, 22);
    // Long names (German compounds) shrink inside the card rather than touch its edges.
    Text& name = label("name", c, {0, 28}, {150, 54}, 20, kTitle);
    name.bold = true;
    name.shrinkToFit = true;
    // What the tower opens, under its name.
    label("memo", c, {0, -34}, {150, 64}, 14, kBody).wrap = true;
  }
}

}  // namespace

// The frame goes first so that the sheets lie over it. The build sheet is added last and would be
// in front, until showSub() reorders them.
void layoutMainCityUI(GameObject& panel) {
  panelFrame(panel, {960, 600});
  upgradeSheet(panel);
  buildSheet(panel);
}

}  // namespace qb::game
