#include "game/screens/MainUILayout.h"

#include <fmt/format.h>

#include <tuple>

#include "engine/ui/RectTransform.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

namespace {

// Out of line: g++ 12 warns falsely on a short literal assigned inline.
[[gnu::noinline]] void setCaption(Button& b, const std::string& s) { caption(b)->text = s; }

void header(GameObject& root) {
  GameObject& h = node("header", root, {-265, -40}, {360, 56}, {1, 1});
  h.addComponent<Image>("panel").color = kSlate;
  picture("coin", h, {-150, 0}, {34, 34}, "coin");
  // Ten-digit amounts shrink onto one line instead of wrapping inside the bar.
  label("moneyText", h, {-60, 0}, {150, 44}, 26, kGold, TextAlign::MiddleLeft).shrinkToFit = true;
  picture("diamond", h, {40, 0}, {34, 34}, "diamond");
  label("diamondText", h, {120, 0}, {110, 44}, 26, kCyan, TextAlign::MiddleLeft).shrinkToFit = true;
}

// The start button rides in a holder that slides; its glow breathes behind it.
void startAndViews(GameObject& root) {
  GameObject& holder = node("start", root, {170, 120}, {280, 120}, {0, 0});
  picture("maskImage", holder, {0, 0}, {280, 120}, "button", {1.0f, 0.9f, 0.45f, 0});
  button("startButton", holder, {0, 0}, {240, 96}, bold(kGreen, 36));
  ButtonStyle side = bold(kGrey, 40);
  side.anchor = {0, 0.5f};
  setCaption(button("nav_leftButton", root, {50, 0}, {70, 120}, side), "<");
  side.anchor = {1, 0.5f};
  setCaption(button("nav_rightButton", root, {-50, 0}, {70, 120}, side), ">");
}

void selection(GameObject& root) {
  GameObject& sel = node("selectLevel", root, {0, 175}, {760, 310}, {0.5f, 0});
  sel.addComponent<Image>("panel").color = kSlate;
  label("titleText", sel, {0, 124}, {560, 46}, 34, kTitle).bold = true;
  label("memoText", sel, {0, 56}, {540, 64}, 20, kBody).wrap = true;
  label("lockText", sel, {0, 11}, {540, 26}, 18, kGold);
  // The arrows' glows breathe behind them while the selection is open: a halo round the arrow,
  // which stays in plain sight at the glow's peak.
  for (auto [name, glow, x, text] : {std::tuple{"preButton", "preGlow", -330.0f, "<"},
                                     {"nextButton", "nextGlow", 330.0f, ">"}}) {
    picture(glow, sel, {x, 60}, {92, 132}, "button", {1.0f, 0.85f, 0.4f, 0}).raycastTarget = false;
    setCaption(button(name, sel, {x, 60}, {70, 110}, bold(kGrey, 40)), text);
  }
  for (int k = 0; k < 5; ++k)
    button(fmt::format("levelButton{}", k + 1).c_str(), sel,
           {-260.0f + 130.0f * static_cast<float>(k), -40}, {116, 70}, bold(kGreen, 26));
  button("backButton", sel, {0, -118}, {200, 52}, bold(kGrey, 22));
}

void scoreBoard(GameObject& root) {
  GameObject& score = node("scoreImage", root, {200, -95}, {360, 150}, {0, 1});
  score.addComponent<Image>("panel").color = kSlate;
  label("waveText", score, {-20, 45}, {300, 36}, 26, kTitle, TextAlign::MiddleLeft);
  label("killCountText", score, {-20, 5}, {300, 36}, 24, kBody, TextAlign::MiddleLeft);
  label("leftCountText", score, {0, -38}, {260, 36}, 24, kTitle, TextAlign::MiddleLeft);
  auto& icon = node("leftIcon", score, {-150, -38}, {30, 30}).addComponent<Image>("heart");
  icon.raycastTarget = false;
  // Pause and speed ride with the score board, in view exactly while a fight is.
  setCaption(button("pauseButton", score, {230, 40}, {70, 60}, bold(kGrey, 28)), "II");
  button("speedButton", score, {230, -30}, {70, 60}, bold(kOrange, 28));
}

void results(GameObject& canvas) {
  GameObject& panel = popup(canvas, "slPanel");
  panelFrame(panel, {780, 560}, kFightFrame);
  // The rays sit behind everything but the frame.
  picture("bgImage0", panel, {0, 40}, {520, 520}, "star", {1.0f, 0.85f, 0.35f, 0.14f});
  label("levelText", panel, {0, 180}, {400, 40}, 26, kGold);
  const char* rows[4][2] = {{"waveLabel", "waveText"},
                            {"killLabel", "killText"},
                            {"moneyLabel", "moneyText"},
                            {"diamondLabel", "diamondText"}};
  for (int i = 0; i < 4; ++i) {
    const float y = 120 - 54.0f * static_cast<float>(i);
    label(rows[i][0], panel, {-150, y}, {260, 46}, 26, kBody, TextAlign::MiddleLeft);
    const glm::vec4 c = i == 2 ? kGold : (i == 3 ? kCyan : kTitle);
    label(rows[i][1], panel, {60, y}, {160, 46}, 30, c, TextAlign::MiddleRight);
  }
  picture("coin", panel, {160, 12}, {34, 34}, "coin");
  picture("gem", panel, {160, -42}, {34, 34}, "diamond");
  button("adMoneyButton", panel, {270, 12}, {110, 48}, bold(kOrange, 24));
  button("adDiamondButton", panel, {270, -42}, {110, 48}, bold(kOrange, 24));
  // Beside the level line: below the rows stands the next goal the spending screens add.
  label("newBest", panel, {250, 180}, {240, 40}, 24, kGold).bold = true;
  button("backButton", panel, {-200, -200}, {220, 72}, bold(kGrey, 28));
  button("retryButton", panel, {40, -200}, {220, 72}, bold(kBlue, 28));
  button("nextButton", panel, {40, -200}, {220, 72}, bold(kGreen, 28));
  finishPopup(panel);
}

void pausePanel(GameObject& canvas) {
  GameObject& panel = popup(canvas, "PausePanel");
  panelFrame(panel, {520, 340}, kFightFrame);
  button("resumeButton", panel, {0, 20}, {320, 76}, bold(kGreen, 28));
  button("cityButton", panel, {0, -90}, {320, 70}, bold(kGrey, 26));
  finishPopup(panel);
}

}  // namespace

void layoutMainUI(GameObject& root, GameObject& canvas) {
  RectTransform& rt = ui::rectOf(root);
  rt.setAnchors({0, 0}, {1, 1});
  rt.setSizeDelta({0, 0});
  header(root);
  startAndViews(root);
  selection(root);
  scoreBoard(root);
  results(canvas);
  pausePanel(canvas);
}

}  // namespace qb::game
