/*
 * Connects the test buttons to actions on the shared GameData and refreshes the diagnostics text
 * on a real-time interval. awake() binds the parts and gives each button found a callback that
 * picks its action by index in kActions. The actions change the live game state directly, except
 * for testJson, which works on a record of its own, and closeTest, which only hides the panel.
 * update() measures the average frame time between refreshes and passes it to diagnostics().
 */
#include "game/screens/DebugUI.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/core/Throttle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/FightController.h"
#include "game/screens/OpenUI.h"
#include "game/screens/ScreenKit.h"
#include "game/services/MyAdController.h"
#include "game/services/MyAudioController.h"
#include "game/state/GameData.h"
#include "game/state/SaveStore.h"
#include "game/state/SaveText.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;

const char* gameStatusName(GameStatus s) {
  switch (s) {
    case GameStatus::MianCity:
      return "MianCity";
    case GameStatus::MianCityLeft:
      return "MianCityLeft";
    case GameStatus::MianCityRight:
      return "MianCityRight";
    case GameStatus::SelectLevel:
      return "SelectLevel";
    case GameStatus::Fight:
      return "Fight";
    case GameStatus::GameOver_pre胜利:
      return "GameOver_pre胜利";
    case GameStatus::GameOver_胜利:
      return "GameOver_胜利";
    case GameStatus::GameOver_pre失败:
      return "GameOver_pre失败";
    case GameStatus::GameOver_失败:
      return "GameOver_失败";
    case GameStatus::Pause:
      return "Pause";
  }
  // Reached only by a value outside the named statuses, such as one cast from a number.
  return "?";
}

bool DebugUI::bindParts() {
  bind::Parts b(gameObject(), "DebugUI");
  b(text, "text");
  for (size_t i = 0; i < kActions.size(); ++i) b(buttons_[i], kActions[i]);
  return b.complete();
}

void DebugUI::awake() {
  bindParts();
  // The callbacks hold a Ref instead of a bare pointer, so they can tell when the panel is gone.
  Ref<DebugUI> self = this;
  for (size_t i = 0; i < kActions.size(); ++i) {
    Button* b = buttons_[i].get();
    // A button missing from the layout is skipped and the others still work.
    if (!b) continue;
    b->addOnClick([self, i] {
      click();
      if (!self) return;
      // The case numbers are positions in kActions: reordering that array without these cases
      // would put actions under the wrong buttons. The last entry, 7, falls to the default.
      switch (i) {
        case 0:
          self->addMoney();
          break;
        case 1:
          self->addDiamond();
          break;
        case 2:
          self->resetGameData();
          break;
        case 3:
          Log::info(self->testJson());
          break;
        case 4:
          self->closeAd();
          break;
        case 5:
          self->finishFight();
          break;
        case 6:
          self->unlockAll();
          break;
        default:
          self->closeTest();
          break;
      }
    });
  }
}

// Through the wallet, so the grant is saved at once like any other payout.
void DebugUI::addMoney() { wallet::payout(10000, 0); }

void DebugUI::addDiamond() { wallet::payout(0, 1000); }

void DebugUI::resetGameData() {
  GameData& gd = GameData::Instance();
  if (FightController* fc = gd.fightController.get()) fc->AbortFight();
  // Set after the abort, so the city is the final status whatever the abort left behind.
  gd.gameStatus = GameStatus::MianCity;
  // Close every panel; each hide takes its own entry.
  while (!gd.openStack.empty()) {
    // A copy, because Hide() removes the stack entry while the panel is still in use. A panel
    // already destroyed cannot remove its own entry, so it is popped here; otherwise the loop
    // would never end.
    Ref<OpenUI> top = gd.openStack.back();
    if (top)
      top->Hide();
    else
      gd.openStack.pop_back();
  }
  gd.isOpenWin = false;
  gd.currOpenWin = nullptr;
  if (GameObject* m = gd.curSelectObj.get()) m->setActive(false);
  gd.curSelectObj = nullptr;
  gd.SkillWrappers.clear();
  if (SaveStore* store = gd.saveStore()) {
    store->clear();  // the old game cannot come back as the backup
  }
  // The record is replaced before saving, so what goes into the emptied store is the new game.
  gd.resetSaveInfo();
  gd.saveData();
  Log::info("debug: a new game");
}

// Writes a fresh record with money 1 and main level 2 as save text, leaving the player's record
// alone.
std::string DebugUI::testJson() {
  SaveInfo s = SaveInfo::newGame();
  s.Money.set(1);
  s.mainTa.Level.set(2);
  return writeSaveText(s);
}

void DebugUI::closeAd() { GameData::Instance().isOpenAd = !GameData::Instance().isOpenAd; }

void DebugUI::closeTest() { gameObject().setActive(false); }

void DebugUI::finishFight() {
  GameData& gd = GameData::Instance();
  // Only a running fight can be ended this way; in any other status, Pause included, the button
  // does nothing.
  if (gd.gameStatus == GameStatus::Fight) gd.gameStatus = GameStatus::GameOver_pre失败;
}

void DebugUI::unlockAll() {
  GameData& gd = GameData::Instance();
  if (!gd.saveInfo) return;
  int levels = 5;
  // Never more levels than exist: with 3 in the list, min(5, 3) unlocks levels 0 to 2. Without a
  // fight controller the 5 stands.
  if (FightController* fc = gd.fightController.get())
    levels = std::min(levels, static_cast<int>(fc->levelList.size()));
  auto& list = gd.saveInfo->levelInfoList;
  if (!list) list.emplace();
  for (int i = 0; i < levels; ++i) {
    // Looked up by level number, since an entry's position need not match it. A found entry keeps
    // its other fields, and a missing one is appended.
    auto it =
        std::find_if(list->begin(), list->end(), [i](const LevelInfo& l) { return l.level == i; });
    if (it == list->end()) {
      LevelInfo l;
      l.level = i;
      l.unLock = 6;
      list->push_back(l);
    } else {
      it->unLock = 6;
    }
  }
}

int DebugUI::getAllObj() {
  Engine* e = Engine::currentOrNull();
  return e ? static_cast<int>(e->objectCount()) : 0;
}

std::string DebugUI::diagnostics(double frameSeconds) {
  // A frame time of zero shows "-" instead of dividing by it; 0.02 seconds shows 50.0.
  const std::string fps = frameSeconds > 1e-9 ? fmt::format("{:.1f}", 1.0 / frameSeconds) : "-";
  return fmt::format("fps:{}\nobjects:{}\ngameStatus:{}\n", fps, getAllObj(),
                     gameStatusName(GameData::Instance().gameStatus));
}

void DebugUI::update() {
  // Kept because realTimeDue moves lastTime forward when the refresh is due, and the old value is
  // needed for the elapsed time.
  const double before = lastTime;
  if (!realTimeDue(lastTime, kRefreshSeconds)) return;
  // Frames over real time since the last refresh: a frozen game (time scale 0) still shows
  // its frame rate.
  const uint64_t frame = Time::frameCount();
  // From 10.0 to 10.5 seconds over frames 600 to 630 this is 0.5 / 30, shown as 60.0. With no new
  // frame it is 0, which also avoids a division by zero.
  const double dt =
      frame > lastFrame ? (lastTime - before) / static_cast<double>(frame - lastFrame) : 0;
  lastFrame = frame;
  if (Text* x = text.get()) x->text = diagnostics(dt);
}

}  // namespace qb::game
