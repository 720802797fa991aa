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
  button("button1", panel, {-160, -125}, {240, 72}, {kGreen, 26});
  // One line that shrinks to fit if it must: a video's label ("Video: +1000-1200 coins") is
  // never cut inside a word. Wide enough that it need not at 960 x 540.
  ButtonStyle second{kOrange, 20};
  second.captionInset = {16, 38};
  Text& label = *caption(button("adButton", panel, {160, -125}, {290, 72}, second));
  label.wrap = false;
  label.shrinkToFit = true;
}

}  // namespace qb::game
