#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/WqController.h"
#include "game/screens/MainUI.h"
#include "game/screens/MainUIShared.h"
#include "game/screens/OpenUI.h"
#include "game/screens/ScreenKit.h"
#include "game/services/MyAdController.h"
#include "game/state/BattleTypes.h"
#include "game/state/GameData.h"
#include "game/state/SaveStore.h"

namespace qb::game {
using namespace qb::engine;
using namespace mainui;

namespace {
// White, and an orange-red that stays darker than white and apart from it for red-blind and
// green-blind eyes; the icon and the "!" carry the warning for anyone who sees no colour.
const glm::vec4 kSafe{1, 1, 1, 1};
const glm::vec4 kDanger{1.0f, 0.33f, 0.16f, 1};
}  // namespace

void MainUI::hudIn(bool at_once) {
  hudShown_ = true;
  // A fight opened without the selection (the command line) puts the start button away too.
  for (SlidePiece* p : {&joy, &skill, &scoreImage, &startButtonSlide}) {
    if (!p->obj) continue;
    p->obj->setActive(true);
    const bool start = p == &startButtonSlide;
    // A game that opens in a fight has nothing to slide from: its HUD stands in place.
    if (at_once)
      ui::rectOf(*p->obj).setAnchoredPosition(p->pos1);
    else
      slide(*p, true, start ? 0.0f : 0.4f);
  }
  showOf(pauseButton, true);
  showOf(speedButton, true);
  refreshScore();
  applySpeed();
}

void MainUI::hudOut(bool scoreToo) {
  slide(joy, false);
  slide(skill, false);
  if (scoreToo) {
    slide(scoreImage, false);
    hudShown_ = false;
  }
  showOf(pauseButton, false);
  showOf(speedButton, false);
  if (auto* e = Engine::currentOrNull()) e->setStepsPerFrame(1);
}

bool MainUI::StartFilght() {
  if (GameData::Instance().gameStatus != GameStatus::Fight) return false;
  slide(selectLevel, false);
  hudIn();
  applySpeed();
  return true;
}

bool MainUI::StartWuJin(int startLevel) {
  if (!startEndless || !startEndless(startLevel)) return false;
  // A run counts at its start, and is kept even if the game ends before its results.
  if (SaveInfo* s = save()) {
    s->monsterTa.Challenge.add(1);
    GameData::Instance().saveData();
  }
  slide(selectLevel, false);
  hudIn();
  applySpeed();
  nav_index = 0;
  showOf(nav_rightButton, false);
  showOf(nav_leftButton, false);
  slide(startButtonSlide, true);
  return true;
}

void MainUI::EndFilght() {
  slide(selectLevel, true, 0.4f);
  hudOut(true);
}

void MainUI::refreshScore() {
  FightController* f = fight();
  if (!f || !f->curLevel) return;
  GameData& gd = GameData::Instance();
  const int w = f->shownWave();
  const bool endless = f->curLevel->id == kEndlessLevelId;
  bool danger = false;
  std::string third;
  // The stage and the wave, labelled: "1-3  Wave 2/5"; endless "Wave 17".
  put(scoreImage_waveText,
      endless ? fmt::format("{} {}", lang("waveCount"), w)
              : fmt::format("{}-{}  {} {}/{}", f->curLevel->id, f->curFlag, lang("waveCount"), w,
                            f->curLevel->monsterWapperList.size()));
  if (!endless) {
    const int hp = std::max(0, gd.JidiHp.get());
    danger = hp <= 4;
    third = fmt::format("{} {}", lang("jidiHp"), hp);
  } else {
    const int n = static_cast<int>(f->liveCount());
    const int m = f->wuJinCap();
    danger = m - n <= 19;
    third = fmt::format("{} {}/{}", lang("curMonsterCount"), n, m);
  }
  if (Text* t = scoreImage_leftCountText.get()) {
    t->color = danger ? kDanger : kSafe;
    t->bold = danger;
    t->text = danger ? "! " + third : third;
  }
  if (Image* icon = scoreImage_leftIcon.get()) {
    // The base's heart on a level; the endless line counts monsters and shows one.
    icon->picture = danger ? "close" : (endless ? "ta_monster" : "heart");
    icon->color = danger ? kDanger : kSafe;
  }
  put(scoreImage_killCountText, fmt::format("{} {}", lang("killCount"), f->shownKills()));
}

// ---- Pause and fast-forward ---------------------------------------------------------------

void MainUI::pauseFight() {
  if (paused_ || GameData::Instance().gameStatus != GameStatus::Fight) return;
  paused_ = true;
  GameData::Instance().playerPaused = true;
  if (auto* e = Engine::currentOrNull()) e->setTimeScale(0);
  put(pause_titleText, lang("pause_title"));
  put(pause_resumeText, lang("resume"));
  put(pause_cityText, lang("backToCity"));
  if (OpenUI* o = pause_openUI.get()) o->Show();
}

void MainUI::resumeFight() {
  if (!paused_) return;
  click();
  paused_ = false;
  GameData::Instance().playerPaused = false;
  // A video still playing keeps the game frozen; its end restores the speed.
  if (auto* e = Engine::currentOrNull(); e && !MyAdController::Instance().isPending())
    e->setTimeScale(1);
  if (OpenUI* o = pause_openUI.get(); o && o->isShow) o->Hide();
}

void MainUI::togglePause() {
  if (paused_)
    resumeFight();
  else {
    click();
    pauseFight();
  }
}

void MainUI::onPauseToCity() {
  if (!paused_) return;
  resumeFight();
  // Leaving pays nothing: the fight is given up, not lost. An endless run's records stand:
  // the waves were reached all the same.
  FightController* f = fight();
  if (f && f->curLevel && f->curLevel->id == kEndlessLevelId &&
      keepEndlessRecords(f->KillCount.get(), f->CurWave.get() + 1))
    GameData::Instance().saveData();
  leaveFight();
  if (WqController* wq = GameData::Instance().wqController.get()) wq->endFire();
  GameData::Instance().gameStatus = GameStatus::MianCity;
  hudOut(true);
  slide(selectLevel, false);
  slide(startButtonSlide, false, 0.5f);
  breatheStart();
  cameraHome(true);
  nav_index = 0;
  showViewButtons();
}

bool MainUI::fastForward() const { return fastForward_; }

void MainUI::setFastForward(bool on, bool remember) {
  fastForward_ = on;
  // A choice of this device, like the language, kept beside the save rather than in it.
  if (SaveStore* st = GameData::Instance().saveStore(); st && remember)
    if (!st->preferences().setInt(kFastForwardKey, on ? 1 : 0))
      Log::error("MainUI: the speed choice could not be stored");
  applySpeed();
}

void MainUI::applySpeed() {
  const bool on = fastForward();
  put(speedButton_text, on ? ">>" : ">");
  // Only a fight runs fast; the city and the panels keep their pace.
  const GameStatus st = GameData::Instance().gameStatus;
  const bool fighting = hudShown_ && (st == GameStatus::Fight || st == GameStatus::Pause);
  if (auto* e = Engine::currentOrNull()) e->setStepsPerFrame(on && fighting ? kFastSteps : 1);
}

}  // namespace qb::game
