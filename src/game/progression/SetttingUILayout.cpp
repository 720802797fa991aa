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

void switches(GameObject& panel) {
  GameObject& p1 = node("panel1", panel, {0, 170}, {840, 100});
  p1.addComponent<Image>("white").color = kSheet;
  auto sw = [&](const char* lbl, const char* btn, float x) {
    label(lbl, p1, {x - 130, 0}, {230, 44}, 24, kBody, TextAlign::MiddleRight);
    Button& b = button(btn, p1, {x + 70, 0}, {120, 60}, bare(kBlue));
    picture("close", b.gameObject(), {0, 0}, {104, 48}, "switch_off");
    picture("open", b.gameObject(), {0, 0}, {104, 48}, "switch_on");
  };
  sw("musicLabel", "musicButton", -200);
  sw("audioLabel", "audioButton", 220);
}

void chatGroup(GameObject& panel) {
  GameObject& p2 = node("panel2", panel, {0, -228}, {840, 110});
  p2.addComponent<Image>("white").color = kSheet;
  label("tipText", p2, {-120, 0}, {580, 96}, 20, kBody, TextAlign::MiddleLeft);
  button("copyButton2", p2, {300, 0}, {220, 62}, padded(kGreen, 20));
}

void languages(GameObject& panel) {
  GameObject& langs = node("languages", panel, {0, -20}, {840, 150});
  auto& g = langs.addComponent<GridLayout>();
  g.cellSize = {200, 64};
  g.spacing = {13, 14};
  g.columns = 4;
  // In LanguageType order, each by its own name.
  for (int i = 0; i < kLanguageTypeCount; ++i) {
    const auto type = static_cast<LanguageType>(i);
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
  GameObject& gear = node("settingsButton", canvas, {-48, -48}, {64, 64}, {1, 1});
  gear.addComponent<Image>("gear");
  gear.addComponent<Button>();
}

}  // namespace qb::game
