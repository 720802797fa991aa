#include "game/build/BattlePanels.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKeys.h"
#include "game/battle/Skill.h"
#include "game/battle/WqController.h"
#include "game/build/CityPanels.h"
#include "game/build/GameWorld.h"
#include "game/build/PanelKit.h"
#include "game/screens/MainUI.h"
#include "game/screens/OpenUI.h"
#include "game/screens/OpenUIFor3d.h"
#include "game/screens/UiNavigator.h"
#include "game/screens/WuJinUI.h"
#include "game/services/SponsorBreakAdService.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
using namespace kit;

// A button with its caption as child 0.
Button& button(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size,
               glm::vec4 tint = kBlue, float fontSize = 24, glm::vec2 anchor = {0.5f, 0.5f}) {
  GameObject& o = node(name, parent, pos, size, anchor);
  o.addComponent<Image>("button").color = tint;
  auto& b = o.addComponent<Button>();
  label("text", o, {0, 0}, size, fontSize, kTitle).bold = true;
  return b;
}

Text& caption(Button& b) { return *b.gameObject().child(0)->getComponent<Text>(); }
// Out of line: g++ 12 warns falsely on a short literal assigned inline.
[[gnu::noinline]] void setCaption(Button& b, const std::string& s) { caption(b).text = s; }

// The frame every pop-up shares: child 0 "up" (0 title, 1 "CloseButton" when asked for).
void panelFrame(GameObject& panel, glm::vec2 size, bool closeButton) {
  ui::rectOf(panel).setSizeDelta(size);
  panel.addComponent<Image>("panel").color = kSlate;
  panel.addComponent<CanvasGroup>();
  GameObject& up = node("up", panel, {0, size.y / 2 - 36}, {size.x, 64});
  label("title", up, {0, 0}, {size.x - 140, 56}, 34, kTitle).bold = true;
  if (!closeButton) return;
  GameObject& close = node("CloseButton", up, {size.x / 2 - 40, 0}, {56, 56});
  close.addComponent<Image>("close").color = kBody;
  close.addComponent<Button>();
}

void offScreen(GameObject& panel) { ui::rectOf(panel).setAnchoredPosition({0, -2000}); }

SlidePiece piece(GameObject& o, glm::vec2 away) {
  SlidePiece p;
  p.obj = &o;
  p.pos1 = ui::rectOf(o).anchoredPosition();
  p.pos0 = p.pos1 + away;
  return p;
}

void buildSelection(MainUI& ui, GameObject& root) {
  GameObject& sel = node("selectLevel", root, {0, 175}, {760, 310}, {0.5f, 0});
  sel.addComponent<Image>("panel").color = kSlate;
  ui.selectLevel = piece(sel, {0, -520});
  ui.select_titleText = &label("titleText", sel, {0, 124}, {560, 46}, 34, kTitle);
  ui.select_titleText->bold = true;
  auto& memo = label("memoText", sel, {0, 56}, {540, 64}, 20, kBody);
  memo.wrap = true;
  ui.select_memoText = &memo;
  Button& pre = button("preButton", sel, {-330, 60}, {70, 110}, kGrey, 40);
  setCaption(pre, "<");
  auto& preGlow =
      node("rawImage", pre.gameObject(), {0, 0}, {70, 110}).addComponent<Image>("button");
  preGlow.color = {1, 1, 1, 0};
  preGlow.raycastTarget = false;
  Button& next = button("nextButton", sel, {330, 60}, {70, 110}, kGrey, 40);
  setCaption(next, ">");
  auto& nextGlow =
      node("rawImage", next.gameObject(), {0, 0}, {70, 110}).addComponent<Image>("button");
  nextGlow.color = {1, 1, 1, 0};
  nextGlow.raycastTarget = false;
  ui.preButton = &pre;
  ui.nextButton = &next;
  ui.preButton_rawImage = &preGlow;
  ui.nextButton_rawImage = &nextGlow;
  for (int k = 0; k < 5; ++k) {
    const std::string name = fmt::format("levelButton{}", k + 1);
    Button& b = button(name.c_str(), sel, {-260.0f + 130.0f * static_cast<float>(k), -40},
                       {116, 70}, kGreen, 26);
    ui.levelButton[k] = &b;
    ui.levelButton_text[k] = &caption(b);
  }
  Button& back = button("backButton", sel, {0, -118}, {200, 52}, kGrey, 22);
  ui.backButton = &back;
  ui.backButton_text = &caption(back);
}

void buildScore(MainUI& ui, GameObject& root) {
  GameObject& score = node("scoreImage", root, {200, -95}, {360, 150}, {0, 1});
  score.addComponent<Image>("panel").color = kSlate;
  ui.scoreImage = piece(score, {0, 320});
  ui.scoreImage_waveText =
      &label("waveText", score, {-20, 45}, {300, 36}, 26, kTitle, TextAlign::MiddleLeft);
  ui.scoreImage_killCountText =
      &label("killCountText", score, {-20, 5}, {300, 36}, 24, kBody, TextAlign::MiddleLeft);
  ui.scoreImage_leftCountText =
      &label("leftCountText", score, {0, -38}, {260, 36}, 24, kTitle, TextAlign::MiddleLeft);
  auto& icon = node("leftIcon", score, {-150, -38}, {30, 30}).addComponent<Image>("heart");
  icon.raycastTarget = false;
  ui.scoreImage_leftIcon = &icon;
  // Pause and speed ride with the score board, in view exactly while a fight is.
  Button& pause = button("pauseButton", score, {230, 40}, {70, 60}, kGrey, 28);
  setCaption(pause, "II");
  ui.pauseButton = &pause;
  Button& speed = button("speedButton", score, {230, -30}, {70, 60}, kOrange, 28);
  ui.speedButton = &speed;
  ui.speedButton_text = &caption(speed);
}

void buildResults(MainUI& ui, GameObject& canvas) {
  GameObject& panel = ui::createUiObject("slPanel", &canvas);
  panel.setActive(false);
  const glm::vec2 size{780, 560};
  panelFrame(panel, size, false);
  // The rays sit behind everything but the frame; bound by name, not by position.
  GameObject& rays = node("bgImage0", panel, {0, 40}, {520, 520});
  auto& raysImg = rays.addComponent<Image>("star");
  raysImg.color = {1.0f, 0.85f, 0.35f, 0.14f};
  raysImg.raycastTarget = false;
  ui.bgImage0 = &rays;
  ui.sl_titleImage_titleText = panel.child(0)->child(0)->getComponent<Text>();
  ui.sl_titleImage_levelText = &label("levelText", panel, {0, 180}, {400, 40}, 26, kGold);
  const char* rows[4][2] = {{"waveLabel", "waveText"},
                            {"killLabel", "killText"},
                            {"moneyLabel", "moneyText"},
                            {"diamondLabel", "diamondText"}};
  Ref<Text>* fields[4][2] = {{&ui.sl_waveLabel, &ui.sl_waveText},
                             {&ui.sl_killLabel, &ui.sl_killText},
                             {&ui.sl_moneyLabel, &ui.sl_moneyText},
                             {&ui.sl_diamondLabel, &ui.sl_dinamodText}};
  for (int i = 0; i < 4; ++i) {
    const float y = 120 - 54.0f * static_cast<float>(i);
    *fields[i][0] =
        &label(rows[i][0], panel, {-150, y}, {260, 46}, 26, kBody, TextAlign::MiddleLeft);
    glm::vec4 c = i == 2 ? kGold : (i == 3 ? kCyan : kTitle);
    *fields[i][1] = &label(rows[i][1], panel, {60, y}, {160, 46}, 30, c, TextAlign::MiddleRight);
  }
  auto& coin = node("coin", panel, {160, 12}, {34, 34}).addComponent<Image>("coin");
  coin.raycastTarget = false;
  auto& gem = node("gem", panel, {160, -42}, {34, 34}).addComponent<Image>("diamond");
  gem.raycastTarget = false;
  ui.sl_adMoneyButton = &button("adMoneyButton", panel, {270, 12}, {110, 48}, kOrange, 24);
  ui.sl_adMoneyButton_text = &caption(*ui.sl_adMoneyButton);
  ui.sl_adDiamondButton = &button("adDiamondButton", panel, {270, -42}, {110, 48}, kOrange, 24);
  ui.sl_adDiamondButton_text = &caption(*ui.sl_adDiamondButton);
  auto& best = label("newBest", panel, {0, -100}, {500, 40}, 28, kGold);
  best.bold = true;
  ui.sl_newBestText = &best;
  ui.sl_backButton = &button("backButton", panel, {-200, -200}, {220, 72}, kGrey, 28);
  ui.sl_backButton_text = &caption(*ui.sl_backButton);
  ui.sl_adRetryButton = &button("retryButton", panel, {40, -200}, {220, 72}, kBlue, 28);
  ui.sl_adRetryButton_text = &caption(*ui.sl_adRetryButton);
  ui.sl_nextButton = &button("nextButton", panel, {40, -200}, {220, 72}, kGreen, 28);
  ui.sl_nextButton_text = &caption(*ui.sl_nextButton);
  ui.sl_openUI = &panel.addComponent<OpenUI>();
  offScreen(panel);
  panel.setActive(true);
}

void buildPause(MainUI& ui, GameObject& canvas) {
  GameObject& panel = ui::createUiObject("PausePanel", &canvas);
  panel.setActive(false);
  panelFrame(panel, {520, 340}, false);
  ui.pause_titleText = panel.child(0)->child(0)->getComponent<Text>();
  ui.pause_resumeButton = &button("resumeButton", panel, {0, 20}, {320, 76}, kGreen, 28);
  ui.pause_resumeText = &caption(*ui.pause_resumeButton);
  ui.pause_cityButton = &button("cityButton", panel, {0, -90}, {320, 70}, kGrey, 26);
  ui.pause_cityText = &caption(*ui.pause_cityButton);
  ui.pause_openUI = &panel.addComponent<OpenUI>();
  offScreen(panel);
  panel.setActive(true);
}

GameObject& buildWuJin(GameObject& canvas) {
  GameObject& panel = ui::createUiObject("WuJinUI", &canvas);
  panel.setActive(false);
  const glm::vec2 size{620, 460};
  panelFrame(panel, size, true);
  GameObject& rec = node("records", panel, {0, 40}, {520, 200});
  const char* names[6] = {"maxKillLabel", "maxKillText",    "maxWaveLabel",
                          "maxWaveText",  "challengeLabel", "challengeText"};
  for (int i = 0; i < 6; ++i) {
    const float y = 60 - 60.0f * static_cast<float>(i / 2);
    if (i % 2 == 0)
      label(names[i], rec, {-90, y}, {320, 50}, 26, kBody, TextAlign::MiddleLeft);
    else
      label(names[i], rec, {170, y}, {160, 50}, 30, kGold, TextAlign::MiddleRight);
  }
  button("button1", panel, {-130, -160}, {220, 76}, kGreen, 28);
  button("button2", panel, {130, -160}, {220, 76}, {0.80f, 0.30f, 0.25f, 1}, 28);
  panel.addComponent<OpenUI>();
  panel.addComponent<WuJinUI>();
  offScreen(panel);
  panel.setActive(true);
  return panel;
}

}  // namespace

void buildBattlePanels(Engine& engine, GameWorld& world) {
  GameObject* canvas = world.canvas.get();
  if (!canvas) {
    Log::error("battle panels: no canvas");
    return;
  }
  GameObject& root = ui::createUiObject("MainUI", canvas);
  root.setActive(false);
  RectTransform& rt = ui::rectOf(root);
  rt.setAnchors({0, 0}, {1, 1});
  rt.setSizeDelta({0, 0});
  auto& ui = root.addComponent<MainUI>();

  GameObject& header = node("header", root, {-265, -40}, {360, 56}, {1, 1});
  header.addComponent<Image>("panel").color = kSlate;
  auto& coin = node("coin", header, {-150, 0}, {34, 34}).addComponent<Image>("coin");
  coin.raycastTarget = false;
  ui.moneyText = &label("moneyText", header, {-60, 0}, {150, 44}, 26, kGold, TextAlign::MiddleLeft);
  auto& gem = node("diamond", header, {40, 0}, {34, 34}).addComponent<Image>("diamond");
  gem.raycastTarget = false;
  ui.diamondPanel_diamondText =
      &label("diamondText", header, {120, 0}, {110, 44}, 26, kCyan, TextAlign::MiddleLeft);
  // Ten-digit amounts shrink onto one line instead of wrapping inside the bar.
  ui.moneyText->shrinkToFit = true;
  ui.diamondPanel_diamondText->shrinkToFit = true;

  // The start button rides in a holder that slides; its glow breathes behind it.
  GameObject& holder = node("start", root, {170, 120}, {280, 120}, {0, 0});
  auto& glow = node("maskImage", holder, {0, 0}, {280, 120}).addComponent<Image>("button");
  glow.color = {1.0f, 0.9f, 0.45f, 0};
  glow.raycastTarget = false;
  Button& start = button("startButton", holder, {0, 0}, {240, 96}, kGreen, 36);
  ui.startButton_text = &caption(start);
  ui.startButton = &start;
  ui.startButton_maskImage = &glow;
  ui.startButtonSlide = piece(holder, {0, -330});
  // In view at pos0 and put away at pos1, as the selection's start button slides.
  std::swap(ui.startButtonSlide.pos0, ui.startButtonSlide.pos1);

  ui.nav_leftButton = &button("nav_leftButton", root, {50, 0}, {70, 120}, kGrey, 40, {0, 0.5f});
  setCaption(*ui.nav_leftButton, "<");
  ui.nav_rightButton = &button("nav_rightButton", root, {-50, 0}, {70, 120}, kGrey, 40, {1, 0.5f});
  setCaption(*ui.nav_rightButton, ">");

  buildSelection(ui, root);
  buildScore(ui, root);
  if (Joystick* j = world.joystick.get()) ui.joy = piece(j->gameObject(), {-480, 0});
  for (auto& s : world.skills)
    if (s && s->gameObject().parent()) {
      ui.skill = piece(*s->gameObject().parent(), {0, -260});
      break;
    }
  buildResults(ui, *canvas);
  buildPause(ui, *canvas);
  GameObject& wujin = buildWuJin(*canvas);

  // Side views of the city, and the curve every camera flight of the overlay eases on.
  GameObject& right = engine.createObject("cameraRightPos");
  right.transform().setPosition({30, 16, -12});
  right.transform().setEulerAngles({0, -62, 0});
  GameObject& left = engine.createObject("cameraLeftPos");
  left.transform().setPosition({-30, 16, -12});
  left.transform().setEulerAngles({0, 62, 0});
  ui.cameraRightPos = &right;
  ui.cameraLeftPos = &left;
  ui.curve = AnimationCurve::easeInOut(0, 0, 1, 1);
  if (world.wq) ui.rig = &world.wq->gameObject();
  const GameWorld w = world;
  ui.startFight = [w](Level& lv, int k) { return w.startFight(lv, k); };
  ui.startEndless = [w](int startLevel) { return w.startEndless(startLevel); };
  root.setActive(true);

  // Beneath the city's panels and the dialog, which open over the overlay and take its taps.
  if (GameObject* first = world.wallPanel ? world.wallPanel.get() : world.tipPanel.get()) {
    size_t at = 0;
    while (at < canvas->childCount() && canvas->child(at) != first) ++at;
    GameObject* mine[] = {&root, canvas->find("slPanel"), canvas->find("PausePanel"), &wujin};
    for (GameObject* o : mine)
      if (o && at < canvas->childCount()) o->setSiblingIndex(at++);
  }

  // The monster tower opens the endless panel.
  if (GameObject* tower = engine.find("Island/mainCity"); tower) {
    if (GameObject* t = tower->find("ta_饲养"))
      if (auto* o3 = t->getComponent<OpenUIFor3d>()) o3->openUI = wujin.getComponent<OpenUI>();
  }

  // Escape and P pause a fight and resume it, a window losing the focus only pauses; Escape leaves
  // the results and the selection as their Back buttons do; the rest goes to the focus frame.
  if (auto* keys = engine.system<UiKeys>()) {
    Ref<UiNavigator> nav;
    if (GameObject* fc = engine.find("FocusCanvas")) nav = fc->getComponent<UiNavigator>();
    Ref<MainUI> self = &ui;
    keys->setHandler([self, nav](UiKey k) {
      MainUI* m = self.get();
      const GameData& gd = GameData::Instance();
      const bool fight = gd.gameStatus == GameStatus::Fight;
      if (m && k == UiKey::Pause) {
        if (fight && !m->paused()) m->pauseFight();
        return;
      }
      if (m && k == UiKey::TogglePause) {
        if (fight) m->togglePause();
        return;
      }
      if (m && k == UiKey::Cancel && !SponsorBreakAdService::activeCard()) {
        if (fight) {
          m->togglePause();
          return;
        }
        // Closing the results as a pop-up would leave the fight with no way out: it is Back.
        const bool results = gd.gameStatus == GameStatus::GameOver_胜利 ||
                             gd.gameStatus == GameStatus::GameOver_失败;
        if (results && !gd.openStack.empty() && gd.openStack.back() == m->sl_openUI) {
          m->onResultsBack();
          return;
        }
        if (gd.gameStatus == GameStatus::SelectLevel && gd.openStack.empty()) {
          m->onSelectBack();
          return;
        }
      }
      if (nav) nav->handle(k);
    });
  }
}

}  // namespace qb::game
