#include "game/screens/MyTipUILayout.h"

#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

void layoutMyTipUI(GameObject& panel) {
  panelFrame(panel, {660, 380});
  // Opaque: the panel beneath does not show through the question.
  panel.getComponent<Image>()->color.a = 1;
  label("text1", panel, {0, 30}, {600, 180}, 26, kBody).wrap = true;
  button("button1", panel, {-150, -125}, {240, 72}, {kGreen, 26});
  button("adButton", panel, {150, -125}, {260, 72}, {kOrange, 22});
}

}  // namespace qb::game
