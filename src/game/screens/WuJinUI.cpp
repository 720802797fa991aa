/*
 * Fills the endless panel and turns its two buttons into runs of different start levels. awake()
 * binds the parts, then hooks render() to the panel's onStartShow, so texts and records are
 * refreshed when the panel opens instead of once at load. A press goes through startWuJin(), which
 * hides the panel and then hands the start level to the overlay.
 */
#include "game/screens/WuJinUI.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/MainUI.h"
#include "game/screens/OpenUI.h"
#include "game/screens/ScreenKit.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

bool WuJinUI::bindParts() {
  bind::Parts b(gameObject(), "WuJinUI");
  b(up_title, "up/title")(maxKillLabel, "records/maxKillLabel");
  b(maxKillText, "records/maxKillText")(maxWaveLabel, "records/maxWaveLabel");
  b(maxWaveText, "records/maxWaveText")(challengeLabel, "records/challengeLabel");
  b(challengeText, "records/challengeText");
  b(button1, "button1")(button1_text, "button1/text")(button2, "button2");
  b(button2_text, "button2/text");
  return b.complete();
}

void WuJinUI::awake() {
  GameObject& g = gameObject();
  bindParts();
  openUi = g.getComponent<OpenUI>();
  // The callbacks below stay with the panel and its buttons after awake() returns, so each holds a
  // Ref and tests it before use instead of relying on a bare `this`.
  Ref<WuJinUI> self = this;
  if (OpenUI* o = openUi.get())
    o->onStartShow = [self] {
      if (self) self->render();
    };
  if (button1)
    button1->addOnClick([self] {
      if (self) self->startWuJin(kEasy);
    });
  if (button2)
    button2->addOnClick([self] {
      if (self) self->startWuJin(kHard);
    });
}

void WuJinUI::render() {
  MyI18N& i18n = MyI18N::Instance();
  put(up_title, i18n.getLang("wujin_mode"));
  put(maxKillLabel, i18n.getLang("wujin_maxKillCount"));
  put(maxWaveLabel, i18n.getLang("wujin_maxWaveCount"));
  put(challengeLabel, i18n.getLang("wujin_challengeCount"));
  GameData& gd = GameData::Instance();
  // With no record loaded the three values keep the text they had; labels and button texts are set
  // either way.
  if (gd.saveInfo) {
    const MonsterTa& m = gd.saveInfo->monsterTa;
    put(maxKillText, fmt::format("{}", m.MaxKillCount.get()));
    put(maxWaveText, fmt::format("{}", m.MaxWaveCount.get()));
    put(challengeText, fmt::format("{}", m.Challenge.get()));
  }
  put(button1_text, i18n.getLang("wujin_jiandan"));
  put(button2_text, i18n.getLang("wujin_kunnan"));
}

bool WuJinUI::startWuJin(int startLevel) {
  click();
  if (OpenUI* o = openUi.get()) o->Hide();
  MainUI* ui = GameData::Instance().MainUi.get();
  // The panel is already hidden here, so this failure leaves the player with no panel and no run,
  // only the log line.
  if (!ui) {
    Log::error("WuJinUI: no overlay to start the run from");
    return false;
  }
  return ui->StartWuJin(startLevel);
}

}  // namespace qb::game
