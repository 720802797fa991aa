/*
 * Builds the settings panel from the top down: two sheets of switches, the language grid and the
 * chat group sheet, plus the gear that opens it. One helper makes both switch sheets, so their
 * four switches share the same structure. Only places, names and looks are set here; clicks and
 * the on or off state are added by the code that binds these names.
 */
#include "game/progression/SetttingUILayout.h"

#include <string>

#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/LanguageType.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

namespace {

// A sheet of two labelled switches, each an "open" and a "close" picture; the labels are wide
// and shrink, for the longer words of some languages.
void switchSheet(GameObject& panel, const char* name, float y, const char* lbl1, const char* btn1,
                 const char* lbl2, const char* btn2) {
  GameObject& sheet = node(name, panel, {0, y}, {840, 84});
  sheet.addComponent<Image>("white").color = kSheet;
  auto sw = [&](const char* lbl, const char* btn, float x) {
    // Each half is laid out around x. For x = -210 the label spans -410 to -150 and the button
    // -135 to -15; for x = 210 they span 10 to 270 and 285 to 405, inside the sheet's half width
    // of 420.
    label(lbl, sheet, {x - 70, 0}, {260, 44}, 24, kBody, TextAlign::MiddleRight).shrinkToFit = true;
    Button& b = button(btn, sheet, {x + 135, 0}, {120, 60}, bare(kBlue));
    picture("close", b.gameObject(), {0, 0}, {104, 48}, "switch_off");
    // Made after the close picture and in the same place, because only this one is switched and it
    // has to cover the other.
    picture("open", b.gameObject(), {0, 0}, {104, 48}, "switch_on");
  };
  sw(lbl1, btn1, -210);
  sw(lbl2, btn2, 210);
}

void switches(GameObject& panel) {
  switchSheet(panel, "panel1", 190, "musicLabel", "musicButton", "audioLabel", "audioButton");
  switchSheet(panel, "motion", 96, "shakeLabel", "shakeButton", "reducedLabel", "reducedButton");
}

void chatGroup(GameObject& panel) {
  GameObject& p2 = node("panel2", panel, {0, -228}, {840, 110});
  p2.addComponent<Image>("white").color = kSheet;
  label("tipText", p2, {-120, 0}, {580, 96}, 20, kBody, TextAlign::MiddleLeft);
  button("copyButton2", p2, {300, 0}, {220, 62}, padded(kGreen, 20));
}

void languages(GameObject& panel) {
  GameObject& langs = node("languages", panel, {0, -60}, {840, 150});
  auto& g = langs.addComponent<GridLayout>();
  // Four columns take 4 × 200 + 3 × 13 = 839 of the 840 width, and two rows take 2 × 64 + 14 = 142
  // of the 150 height. A ninth language would start a third row, which does not fit.
  g.cellSize = {200, 64};
  g.spacing = {13, 14};
  g.columns = 4;
  // In LanguageType order, each by its own name.
  for (int i = 0; i < kLanguageTypeCount; ++i) {
    const auto type = static_cast<LanguageType>(i);
    // The node name must be languageTypeName, since the panel looks its buttons up by it. The grid
    // sets the position, so {0, 0} is only a placeholder.
    Button& b = button(std::string(languageTypeName(type)).c_str(), langs, {0, 0}, {200, 64},
                       padded(kBlue, 24));
    caption(b)->text = std::string(languageTypeNativeName(type));
  }
}

}  // namespace

void layoutSetttingUI(GameObject& panel, GameObject& canvas) {
  panelFrame(panel, {900, 620});
  switches(panel);
  chatGroup(panel);
  languages(panel);
  // A child of the canvas, not of the panel, so it can be seen while the panel is hidden.
  GameObject& gear = node("settingsButton", canvas, {-48, -48}, {64, 64}, {1, 1});
  gear.addComponent<Image>("gear");
  gear.addComponent<Button>();
}

}  // namespace qb::game
