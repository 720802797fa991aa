/*
 * Closes a fight: fills the results panel, books records, level progress and pay, and answers the
 * panel's buttons. render_胜利 does the booking as it draws, so the first share is paid before a
 * button is pressed. The back, next and retry handlers read the fight's level or stage, clear up
 * through leaveFight, and then go to the selection, the city or another fight. The two video
 * handlers pay the same amount once more, worked out again from the fight's kill money, so that
 * counter must still hold the ended fight's value when the video finishes.
 */
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/WqController.h"
#include "game/screens/MainUI.h"
#include "game/screens/MainUIShared.h"
#include "game/screens/OpenUI.h"
#include "game/screens/ScreenKit.h"
#include "game/services/MyAdController.h"
#include "game/services/MyAudioController.h"
#include "game/state/AchvInfo.h"
#include "game/state/BattleTypes.h"
#include "game/state/GameData.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;
using namespace mainui;

// Each call that gets past the checks pays and counts a win again, so it belongs to the end of a
// fight, once, and not to a redraw.
void MainUI::render_胜利(bool isWin) {
  if (MyAudioController* a = MyAudioController::Instance.get()) a->PlayWin();
  FightController* f = fight();
  if (!f || !f->curLevel) return;
  if (paused_) resumeFight();
  refreshScore();  // the board stays in view: it shows the fight's last count
  Level& L = *f->curLevel;
  const int flag = f->curFlag;
  // What is left of the fight stands still behind the results until the player leaves.
  for (auto& m : f->monsterInstanceList)
    if (m) m->setEnabled(false);
  put(sl_titleImage_titleText, lang("victory"));
  put(sl_titleImage_levelText, fmt::format("{}-{}", L.id, flag));
  put(sl_waveLabel, lang("waveCount"));
  put(sl_killLabel, lang("killCount"));
  put(sl_moneyLabel, lang("gainMoney"));
  put(sl_diamondLabel, lang("gainDiamond"));
  // The counter runs one behind the number shown: 0 reads as wave 1. The endless record is kept in
  // the shown numbering too.
  const int wave = f->CurWave.get() + 1;
  const int kills = f->KillCount.get();
  // Whole division: 1239 gives 123, and less than 10 gives 0. onAdMoney and onAdDiamond repeat
  // this sum, so a change here must be made there as well.
  const int km = f->KillMoneyCount.get() / 10;
  const int M = calaMoney(km), D = calaDiamond(km);
  put(sl_waveText, fmt::format("{}", wave));
  put(sl_killText, fmt::format("{}", kills));
  put(sl_moneyText, fmt::format("{}", M));
  put(sl_dinamodText, fmt::format("{}", D));
  put(sl_backButton_text, lang("back"));
  put(sl_nextButton_text, lang("nextLevel"));
  put(sl_adRetryButton_text, lang("retry"));
  put(sl_adMoneyButton_text, "x2");
  put(sl_adDiamondButton_text, "x2");
  paidMoney_ = M;
  paidDiamond_ = D;

  SaveInfo* s = save();
  // The id is tested first, so a numbered level never touches the endless records.
  newBest_ = L.id == kEndlessLevelId && keepEndlessRecords(kills, wave);
  if (Text* t = sl_newBestText.get()) {
    t->text = lang("newBest");
    t->gameObject().setActive(newBest_);
  }
  // An advertisement that doubles nothing is not offered.
  const bool ads = MyAdController::Instance().adsEnabled();
  showOf(sl_adMoneyButton, ads && M > 0);
  showOf(sl_adDiamondButton, ads && D > 0);
  if (bgImage0) bgImage0->setActive(isWin);

  if (isWin) {
    showOf(sl_adRetryButton, false);
    // Ids count from 1 and records from 0: level 3 has record 2.
    const int idx = L.id - 1;
    bool showNext = false;
    if (s && idx >= 0) {
      LevelInfo& info = recordFor(*s, idx, 1);
      // The count runs from 1 (first stage open) to 6 (nothing left to open). A win at 1 makes it
      // 2 and can offer the next stage; a win at 5 makes it 6 and opens the next level instead.
      if (info.unLock <= 5) info.unLock += 1;
      showNext = info.unLock <= 5 && flag < 5;
      if (info.unLock > 5 && idx < levelCount() - 1) {
        // A missing record is made with its first stage open, a locked one is raised from 0 to 1,
        // and progress already there stays. Adding a record may move the list in memory, so info
        // must not be used after this call.
        LevelInfo& nextInfo = recordFor(*s, idx + 1, 1);
        if (nextInfo.unLock == 0) nextInfo.unLock = 1;
      }
      // The selection opens on the level just won when the player goes back.
      curLevelId_ = L.id;
    }
    showOf(sl_nextButton, showNext);
  } else {
    // Replaces the victory title put up above.
    put(sl_titleImage_titleText, lang("shaoDang"));
    showOf(sl_nextButton, false);
    showOf(sl_adRetryButton, L.id != kEndlessLevelId);
  }
  // Counted before the payout, so that its save takes these in too.
  GameData::addAchvById(AchvId::kGetMoneyCount, M);
  GameData::addAchvById(AchvId::kGetDiamondCount, D);
  // Paid and saved together, records and all.
  wallet::payout(M, D);

  for (Button* b : {sl_adDiamondButton.get(), sl_adMoneyButton.get()}) {
    if (!b || !b->gameObject().activeSelf()) continue;
    Transform& t = b->transform();
    // Two shakes of one second, from 0.5 to 1.5 and from 2.5 to 3.5, so they do not overlap.
    // Unscaled, they run even if game time is stopped.
    tween::shakeRotation(t, 1.0f, 90.0f, 10, 90, true).delay(0.5f).unscaled();
    tween::shakeRotation(t, 1.0f, 90.0f, 10, 90, true).delay(2.5f).unscaled();
  }
  if (OpenUI* o = sl_openUI.get()) o->Show();
  hudOut(false);
  if (WqController* wq = GameData::Instance().wqController.get()) wq->endFire();
}

// Shared by the three ways out of the results. Callers take the level and stage they need from the
// fight before calling it.
void MainUI::leaveFight() {
  if (FightController* f = fight()) f->clearLeftovers();
  if (OpenUI* o = sl_openUI.get(); o && o->isShow) o->Hide();
}

void MainUI::onResultsBack() {
  click();
  FightController* f = fight();
  GameData& gd = GameData::Instance();
  // Read before leaveFight clears the fight. With no fight or level this is false and the player
  // lands in the selection.
  const bool endless = f && f->curLevel && f->curLevel->id == kEndlessLevelId;
  leaveFight();
  if (!endless) {
    // The status comes first: breatheArrows does nothing unless it is SelectLevel.
    gd.gameStatus = GameStatus::SelectLevel;
    renderSelect();
    if (Level* lv = levelById(curLevelId_); lv && lv->cameraPos)
      cameraTo(lv->cameraPos->transform(), true);
    EndFilght();
    breatheArrows();
  } else {
    // Set ahead of breatheStart and showViewButtons, which both test it.
    gd.gameStatus = GameStatus::MianCity;
    hudOut(true);
    slide(startButtonSlide, false, 0.5f);
    slide(selectLevel, false);
    breatheStart();
    cameraHome(true);
    nav_index = 0;
    showViewButtons();
  }
}

void MainUI::onResultsNext() {
  click();
  FightController* f = fight();
  if (!f || !f->curLevel || !startFight) return;
  // Level and stage are taken before leaveFight. Stage 5 is the last, so from there the handler
  // stops without closing the panel.
  Ref<Level> L = f->curLevel;
  const int next = f->curFlag + 1;
  if (next > 5) return;
  leaveFight();
  if (startFight(*L, next)) StartFilght();
}

void MainUI::onRetry() {
  click();
  FightController* f = fight();
  if (!f || !f->curLevel || f->curLevel->id == kEndlessLevelId || !startFight) return;
  Ref<Level> L = f->curLevel;
  // The same stage again, where onResultsNext adds one.
  const int flag = f->curFlag;
  leaveFight();
  if (startFight(*L, flag)) StartFilght();
}

void MainUI::onAdMoney() {
  click();
  Ref<MainUI> self = this;
  MyAdController::Instance().ShowRewardedVideo([self] {
    FightController* f = self ? self->fight() : nullptr;
    if (!f) return;
    // The first share was paid with the results, so this adds one more. With M at 120 the label
    // runs from 120 to 240 while the wallet gets 120. The button then goes, which ends the offer.
    const int M = calaMoney(f->KillMoneyCount.get() / 10);
    self->amin_数字动画(self->sl_moneyText, M, 2 * M);
    GameData::addAchvById(AchvId::kGetMoneyCount, M);
    wallet::payout(M, 0);
    showOf(self->sl_adMoneyButton, false);
  });
}

void MainUI::onAdDiamond() {
  click();
  Ref<MainUI> self = this;
  MyAdController::Instance().ShowRewardedVideo([self] {
    FightController* f = self ? self->fight() : nullptr;
    if (!f) return;
    // As in onAdMoney: the video ends later, so the screen and the fight are looked up again, and
    // without them nothing is granted.
    const int D = calaDiamond(f->KillMoneyCount.get() / 10);
    self->amin_数字动画(self->sl_dinamodText, D, 2 * D);
    GameData::addAchvById(AchvId::kGetDiamondCount, D);
    wallet::payout(0, D);
    showOf(self->sl_adDiamondButton, false);
  });
}

void MainUI::amin_数字动画(Ref<Text> text, int start, int end) {
  startRoutine(Cro_数字动画(text, start, end));
}

// The arguments are taken by value because the routine goes on after its caller has returned.
Routine MainUI::Cro_数字动画(Ref<Text> text, int start, int end) {
  // Whole division: from 100 to 200 the step is 5, so 17 steps reach 185 and the last line sets
  // 200. A difference under 17 gives step 0, and the number stands still for about 0.7 seconds
  // before it jumps.
  const float step = static_cast<float>((end - start) / 17);
  float value = static_cast<float>(start);
  for (int i = 0; i < 17; ++i) {
    value += step;
    if (text) text->text = fmt::format("{}", static_cast<int>(value));
    co_await wait(0.04);
  }
  if (text) text->text = fmt::format("{}", end);
}

// Kills and waves are separate records and both are tested, so one fight can raise either or both.
// Equalling a record is not a new best. Writing the save is left to the caller's payout.
bool MainUI::keepEndlessRecords(int kills, int wave) {
  SaveInfo* s = save();
  if (!s) return false;
  bool best = false;
  if (kills > s->monsterTa.MaxKillCount.get()) {
    s->monsterTa.MaxKillCount.set(kills);
    best = true;
  }
  if (wave > s->monsterTa.MaxWaveCount.get()) {
    s->monsterTa.MaxWaveCount.set(wave);
    best = true;
  }
  return best;
}

}  // namespace qb::game
