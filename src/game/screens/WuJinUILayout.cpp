/*
 * Builds the endless panel's parts under the given object; the nesting matters as much as the
 * names, because WuJinUI looks the parts up by path, as in "records/maxKillText".
 */
#include "game/screens/WuJinUILayout.h"

#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

void layoutWuJinUI(GameObject& panel) {
  FrameStyle frame = kFightFrame;
  frame.closeButton = true;
  panelFrame(panel, {620, 460}, frame);
  GameObject& rec = node("records", panel, {0, 40}, {520, 200});
  const char* rows[3][2] = {{"maxKillLabel", "maxKillText"},
                            {"maxWaveLabel", "maxWaveText"},
                            {"challengeLabel", "challengeText"}};
  for (int i = 0; i < 3; ++i) {
    // The rows step down by 60: y is 60, 0 and -60 for i = 0, 1 and 2. At a height of 50 each,
    // that leaves a gap of 10 between them.
    const float y = 60 - 60.0f * static_cast<float>(i);
    label(rows[i][0], rec, {-90, y}, {320, 50}, 26, kBody, TextAlign::MiddleLeft);
    label(rows[i][1], rec, {170, y}, {160, 50}, 30, kGold, TextAlign::MiddleRight);
  }
  button("button1", panel, {-130, -160}, {220, 76}, bold(kGreen, 28));
  button("button2", panel, {130, -160}, {220, 76}, bold({0.80f, 0.30f, 0.25f, 1}, 28));
}

}  // namespace qb::game
