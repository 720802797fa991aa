/*
 * Connects the overlay to its layout and keeps it in step with the game status. awake binds the
 * parts, wires the buttons and puts the sliding pieces away; start then chooses between the fight
 * HUD and the start button and reads the stored speed. From there update runs refresh on a
 * real-time interval, and refresh picks what to draw from gameStatus, moves a pending result on to
 * its final status and saves the game. The slide positions taken in bindParts must exist before
 * anything slides.
 */
#include "game/screens/MainUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/core/Throttle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/screens/MainUIShared.h"
#include "game/screens/OpenUI.h"
#include "game/screens/ScreenKit.h"
#include "game/state/GameData.h"
#include "game/state/SaveStore.h"

namespace qb::game {
using namespace qb::engine;
using namespace mainui;

MainUI::MainUI() { GameData::Instance().MainUi = this; }
// Only the base is copied: the part references, slide positions and flags of the copy begin at
// their in-class defaults, and its own awake binds them. The copy also takes over the MainUi entry
// in the game data.
MainUI::MainUI(const MainUI& o) : ComponentOf(o) { GameData::Instance().MainUi = this; }

FightController* MainUI::fight() const { return GameData::Instance().fightController.get(); }

int MainUI::levelCount() const {
  FightController* f = fight();
  return f ? static_cast<int>(f->levelList.size()) : 0;
}

// Searches by id rather than by position, so the list may hold null entries or stand in another
// order. Null means no fight controller or no such level.
Level* MainUI::levelById(int id) const {
  FightController* f = fight();
  if (!f) return nullptr;
  for (auto& l : f->levelList)
    if (l && l->id == id) return l.get();
  return nullptr;
}

LevelInfo* MainUI::curLevelInfo() {
  SaveInfo* s = save();
  if (!s) return nullptr;
  // Level ids count from 1 and record indices from 0, so level 3 uses index 2.
  return &recordFor(*s, curLevelId_ - 1, curLevelId_ == 1 ? 1 : 0);
}

bool MainUI::bindParts() {
  // Paths start at the parent canvas because the results, the pause panel, the joystick and the
  // skill bar stand beside MainUI, not under it.
  GameObject* canvas = gameObject().parent();
  if (!canvas) {
    Log::error("MainUI: not on a canvas");
    return false;
  }
  bind::Parts b(*canvas, "MainUI");
  b(moneyText, "MainUI/header/moneyText")(diamondPanel_diamondText, "MainUI/header/diamondText");
  b(startButton, "MainUI/start/startButton")(startButton_text, "MainUI/start/startButton/text");
  b(startButton_maskImage, "MainUI/start/maskImage");
  b(nav_leftButton, "MainUI/nav_leftButton")(nav_rightButton, "MainUI/nav_rightButton");
  b(select_titleText, "MainUI/selectLevel/titleText");
  b(select_memoText, "MainUI/selectLevel/memoText");
  b(select_lockText, "MainUI/selectLevel/lockText");
  b(preButton, "MainUI/selectLevel/preButton")(nextButton, "MainUI/selectLevel/nextButton");
  b(preButton_rawImage, "MainUI/selectLevel/preGlow");
  b(nextButton_rawImage, "MainUI/selectLevel/nextGlow");
  // The names count from 1 and the arrays from 0: levelButton[0] is bound to levelButton1.
  for (int k = 0; k < 5; ++k) {
    const std::string at = fmt::format("MainUI/selectLevel/levelButton{}", k + 1);
    b(levelButton[k], at)(levelButton_text[k], at + "/text");
  }
  b(backButton, "MainUI/selectLevel/backButton");
  b(backButton_text, "MainUI/selectLevel/backButton/text");
  b(scoreImage_waveText, "MainUI/scoreImage/waveText");
  b(scoreImage_killCountText, "MainUI/scoreImage/killCountText");
  b(scoreImage_leftCountText, "MainUI/scoreImage/leftCountText");
  b(scoreImage_leftIcon, "MainUI/scoreImage/leftIcon");
  b(pauseButton, "MainUI/scoreImage/pauseButton")(speedButton, "MainUI/scoreImage/speedButton");
  b(speedButton_text, "MainUI/scoreImage/speedButton/text");
  b(sl_openUI, "slPanel")(bgImage0, "slPanel/bgImage0");
  b(sl_titleImage_titleText, "slPanel/up/title")(sl_titleImage_levelText, "slPanel/levelText");
  b(sl_waveLabel, "slPanel/waveLabel")(sl_waveText, "slPanel/waveText");
  b(sl_killLabel, "slPanel/killLabel")(sl_killText, "slPanel/killText");
  b(sl_moneyLabel, "slPanel/moneyLabel")(sl_moneyText, "slPanel/moneyText");
  b(sl_diamondLabel, "slPanel/diamondLabel")(sl_dinamodText, "slPanel/diamondText");
  b(sl_newBestText, "slPanel/newBest");
  b(sl_adMoneyButton, "slPanel/adMoneyButton");
  b(sl_adMoneyButton_text, "slPanel/adMoneyButton/text");
  b(sl_adDiamondButton, "slPanel/adDiamondButton");
  b(sl_adDiamondButton_text, "slPanel/adDiamondButton/text");
  b(sl_backButton, "slPanel/backButton")(sl_backButton_text, "slPanel/backButton/text");
  b(sl_adRetryButton, "slPanel/retryButton")(sl_adRetryButton_text, "slPanel/retryButton/text");
  b(sl_nextButton, "slPanel/nextButton")(sl_nextButton_text, "slPanel/nextButton/text");
  b(pause_openUI, "PausePanel")(pause_titleText, "PausePanel/up/title");
  b(pause_resumeButton, "PausePanel/resumeButton");
  b(pause_resumeText, "PausePanel/resumeButton/text");
  b(pause_cityButton, "PausePanel/cityButton")(pause_cityText, "PausePanel/cityButton/text");
  // The pieces that slide, each put away by its own offset from where the layout stands it.
  auto piece = [&b](SlidePiece& p, const char* path, glm::vec2 away) {
    p.obj = b.find<GameObject>(path);
    // Read while the piece still stands where the layout put it. Binding again after a slide would
    // take the put-away place for the one in view. A piece at (0, 175) with the offset (0, -520)
    // gets pos0 (0, -345).
    p.pos1 = p.obj ? ui::rectOf(*p.obj).anchoredPosition() : glm::vec2(0);
    p.pos0 = p.pos1 + away;
  };
  piece(selectLevel, "MainUI/selectLevel", {0, -520});
  piece(scoreImage, "MainUI/scoreImage", {0, 320});
  piece(joy, "joy/joystick", {-480, 0});
  piece(skill, "skillBar", {0, -260});
  // In view at pos0 and put away at pos1, as the selection's start button slides.
  piece(startButtonSlide, "MainUI/start", {0, -330});
  // The swap turns the meaning of a slide round for this piece alone: slide with true sends it
  // away and with false brings it back. hudIn relies on this to move it in one loop with the HUD
  // pieces.
  std::swap(startButtonSlide.pos0, startButtonSlide.pos1);
  return b.complete();
}

void MainUI::awake() {
  // The result is not used here: a missing part has already been logged, and the wiring below
  // skips buttons that were not found.
  bindParts();
  // The handler keeps a Ref and tests it at the click, so a click that comes after this component
  // is gone does nothing.
  auto on = [this](Button* b, void (MainUI::*fn)()) {
    if (!b) return;
    Ref<MainUI> self = this;
    b->addOnClick([self, fn] {
      if (self) ((*self).*fn)();
    });
  };
  on(startButton.get(), &MainUI::onStart);
  on(backButton.get(), &MainUI::onSelectBack);
  on(preButton.get(), &MainUI::onPre);
  on(nextButton.get(), &MainUI::onNext);
  on(nav_rightButton.get(), &MainUI::onNavRight);
  on(nav_leftButton.get(), &MainUI::onNavLeft);
  on(sl_backButton.get(), &MainUI::onResultsBack);
  on(sl_nextButton.get(), &MainUI::onResultsNext);
  on(sl_adRetryButton.get(), &MainUI::onRetry);
  on(sl_adMoneyButton.get(), &MainUI::onAdMoney);
  on(sl_adDiamondButton.get(), &MainUI::onAdDiamond);
  on(pauseButton.get(), &MainUI::togglePause);
  on(pause_resumeButton.get(), &MainUI::resumeFight);
  on(pause_cityButton.get(), &MainUI::onPauseToCity);
  // Wired by hand because the helper above takes only member functions without arguments.
  if (Button* b = speedButton.get()) {
    Ref<MainUI> self = this;
    b->addOnClick([self] {
      if (!self) return;
      click();
      self->setFastForward(!self->fastForward());
    });
  }
  for (int k = 0; k < 5; ++k) {
    if (!levelButton[k]) continue;
    Ref<MainUI> self = this;
    // k is captured by value, so each button keeps its own number; onDifficulty gets 1 to 5.
    levelButton[k]->addOnClick([self, k] {
      if (self) self->onDifficulty(k + 1);
    });
  }
  // Needs the positions from bindParts. The start button follows separately, since its put-away
  // place is pos1; start brings it back unless the game opens in a fight.
  for (SlidePiece* p : {&selectLevel, &joy, &skill, &scoreImage})
    if (p->obj) ui::rectOf(*p->obj).setAnchoredPosition(p->pos0);
  if (startButtonSlide.obj)
    ui::rectOf(*startButtonSlide.obj).setAnchoredPosition(startButtonSlide.pos1);
  // The curve must be set before awake runs for the fight controller to get it here.
  if (FightController* f = fight()) f->cameraCurve = curve;
}

void MainUI::start() {
  put(startButton_text, lang("start"));
  // A game opened straight into a fight (the command line, the harness) shows its HUD.
  if (GameData::Instance().gameStatus == GameStatus::Fight) {
    // This also puts the start button away, so that piece needs no step of its own in this branch.
    hudIn(true);
  } else if (startButtonSlide.obj) {
    ui::rectOf(*startButtonSlide.obj).setAnchoredPosition(startButtonSlide.pos0);
    breatheStart();
  }
  if (SaveStore* st = GameData::Instance().saveStore())
    if (auto v = st->preferences().getInt(kFastForwardKey)) fastForward_ = *v == 1;
  showViewButtons();
  // hudIn may have applied the speed before the stored choice was read, so it is applied once more
  // with the final value.
  applySpeed();
}

void MainUI::update() {
  if (realTimeDue(refreshLastTime, kRefreshSeconds)) refresh();
  // The player's pause holds whatever the ads restore when their video ends.
  if (paused_) {
    if (auto* e = Engine::currentOrNull(); e && e->time().timeScale != 0) e->setTimeScale(0);
    const GameStatus st = GameData::Instance().gameStatus;
    // An advertisement may switch Fight to Pause and back without ending the player's pause. In
    // any other status the fight is over, and resumeFight drops the pause so that its panel and
    // the stopped time do not outlive it. refresh runs first, so a result it has just opened is
    // covered in the same frame.
    if (st != GameStatus::Fight && st != GameStatus::Pause) resumeFight();
  }
  // The rays turn by a fixed step per update, not by game time, so they keep turning while the
  // time scale is 0. Reduced motion holds them still.
  if (bgImage0 && bgImage0->activeInHierarchy() && !GameData::Instance().motion().reducedMotion)
    bgImage0->transform().setLocalEulerAngles(bgImage0->transform().localEulerAngles() +
                                              glm::vec3(0, 0, -0.2f));
}

void MainUI::refresh() {
  GameData& gd = GameData::Instance();
  put(startButton_text, lang("start"));
  if (SaveInfo* s = save()) {
    put(moneyText, fmt::format("${}", s->Money.get()));
    put(diamondPanel_diamondText, fmt::format("{}", s->Diamond.get()));
  }
  // Statuses without a case, such as the final results and Pause, leave the screen as it is.
  switch (gd.gameStatus) {
    case GameStatus::SelectLevel:
      renderSelect();
      break;
    case GameStatus::MianCity:
      // A fight ended from elsewhere (a new game from the diagnostics panel) takes its HUD.
      if (hudShown_) {
        // Clears hudShown_, so the following refreshes skip this block and the start button slides
        // back once.
        hudOut(true);
        slide(startButtonSlide, false, 0.5f);
        breatheStart();
      }
      showViewButtons();
      break;
    case GameStatus::Fight:
      if (!hudShown_) hudIn(true);  // a fight started elsewhere (the command line)
      refreshScore();
      break;
    case GameStatus::GameOver_pre胜利:
      if (holdResults) break;
      // The status moves on before the panel is drawn, so the next refresh no longer finds a
      // pending result and the results are opened and paid once. The loss below keeps the same
      // order.
      gd.gameStatus = GameStatus::GameOver_胜利;
      render_胜利(true);
      break;
    case GameStatus::GameOver_pre失败:
      if (holdResults) break;
      gd.gameStatus = GameStatus::GameOver_失败;
      render_胜利(false);
      break;
    default:
      break;
  }
  // A game without a store (a demo fight, a test) has nowhere to save to. A save that failed
  // is tried again every few seconds, so the banner goes soon after space comes back.
  const double saveEvery = gd.saveFailure().empty() ? kSaveSeconds : kRetrySeconds;
  // Tested only when refresh runs, so a save falls on the first refresh after the interval is up.
  // The timer is asked before the store, so it keeps its rhythm in a game without one.
  if (realTimeDue(refreshLastTime2, saveEvery) && gd.saveStore()) gd.saveData();
}

}  // namespace qb::game
