/*
 * Builds the panel as one text above a column of buttons generated from DebugUI::kActions, so a
 * new action gets its button here by itself.
 */
#include "game/screens/DebugUILayout.h"

#include "engine/ui/RectTransform.h"
#include "game/screens/DebugUI.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

void layoutDebugUI(GameObject& panel) {
  RectTransform& rt = ui::rectOf(panel);
  rt.setAnchors({0, 1}, {0, 1});
  rt.setSizeDelta({300, 560});
  rt.setAnchoredPosition({170, -300});
  panel.addComponent<Image>("panel").color = {0.05f, 0.06f, 0.08f, 0.85f};
  label("text", panel, {0, 200}, {280, 120}, 18, kBody, TextAlign::UpperLeft).wrap = true;
  for (size_t i = 0; i < DebugUI::kActions.size(); ++i) {
    // Steps of 46 leave 6 between buttons 40 high; the eighth sits at 110 - 322 = -212.
    Button& b = button(DebugUI::kActions[i], panel, {0, 110 - 46.0f * static_cast<float>(i)},
                       {260, 40}, {kGrey, 18});
    caption(b)->text = DebugUI::kActions[i];
  }
}

}  // namespace qb::game
