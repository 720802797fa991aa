#include "game/build/BattlePanels.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKeys.h"
#include "game/battle/WqController.h"
#include "game/build/GameWorld.h"
#include "game/progression/ElementTag.h"
#include "game/progression/NextGoalUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/MainUILayout.h"
#include "game/screens/OpenUI.h"
#include "game/screens/OpenUIFor3d.h"
#include "game/screens/PanelKit.h"
#include "game/screens/UiNavigator.h"
#include "game/screens/WuJinUI.h"
#include "game/screens/WuJinUILayout.h"
#include "game/services/SponsorBreakAdService.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
using namespace kit;

// The results' next goal (NextGoalUI): what to buy, its figures, a button to its panel and
// the price or what is missing; under it the tip line a defeat shows.
void buildGoal(GameObject& panel) {
  GameObject& goal = node("goal", panel, {0, -114}, {720, 92});
  goal.addComponent<Image>("panel").color = {0.05f, 0.07f, 0.11f, 0.9f};
  label("title", goal, {-100, 30}, {480, 24}, 17, kGold, TextAlign::MiddleLeft).bold = true;
  label("line", goal, {-100, 4}, {480, 32}, 24, kTitle, TextAlign::MiddleLeft).bold = true;
  label("figure", goal, {-100, -28}, {480, 28}, 19, kBody, TextAlign::MiddleLeft);
  button("goButton", goal, {255, 10}, {170, 50}, bold(kGreen, 22));
  label("price", goal, {255, -30}, {220, 24}, 16, kGold);
  ElementTag::make(goal, {150, 30}, {90, 24}, 14);
  goal.addComponent<NextGoalUI>();
  auto& tip = label("goalTip", panel, {0, -257}, {720, 34}, 20, kCyan);
  tip.wrap = true;
}

GameObject& buildWuJin(GameObject& canvas) {
  GameObject& panel = popup(canvas, "WuJinUI");
  layoutWuJinUI(panel);
  panel.addComponent<OpenUI>();
  panel.addComponent<WuJinUI>();
  ui::rectOf(panel).setAnchoredPosition(kOffScreen);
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
  auto& ui = root.addComponent<MainUI>();
  layoutMainUI(root, *canvas);
  // What the spending screens add to the overlay: the next goal on the results, and the
  // element of the weapon in hand on the score board.
  if (GameObject* results = canvas->find("slPanel")) buildGoal(*results);
  if (GameObject* score = root.find("scoreImage"))
    ElementTag::make(*score, {120, 45}, {96, 28}, 15, true);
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
