/*
 * Builds the three offer buttons at one shared spot, from where AdRewardUI slides them in and out.
 */
#include "game/progression/AdRewardUILayout.h"

#include "engine/ui/RectTransform.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

void layoutAdRewardUI(GameObject& root) {
  RectTransform& rt = ui::rectOf(root);
  // The holder is a point in the lower right corner, so positive x lies beyond the screen's right
  // edge: the buttons wait at 108 and come into view at negative x.
  rt.setAnchors({1, 0}, {1, 0});
  rt.setSizeDelta({0, 0});
  rt.setAnchoredPosition({0, 0});
  const char* names[3] = {"moneyButton", "diamondButton", "giftButton"};
  const char* pics[3] = {"coin", "diamond", "gift_box1"};
  for (int i = 0; i < 3; ++i) {
    Button& b = button(names[i], root, {108, 336}, {104, 104}, bare({0.12f, 0.15f, 0.2f, 0.9f}));
    b.gameObject().getComponent<Image>()->picture = "circle";
    Image& ring = picture("image", b.gameObject(), {0, 0}, {104, 104}, "ring", kGold);
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = FillOrigin::Top;
    picture("icon", b.gameObject(), {0, 0}, {60, 60}, pics[i]);
  }
}

}  // namespace qb::game
