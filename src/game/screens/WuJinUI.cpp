#include "game/screens/WuJinUI.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/Bind.h"
#include "game/screens/MainUI.h"
#include "game/screens/OpenUI.h"
#include "game/services/MyAudioController.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
void setText(Text* t, const std::string& s) {
  if (t) t->text = s;
}
}  // namespace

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
  setText(up_title.get(), i18n.getLang("wujin_mode"));
  setText(maxKillLabel.get(), i18n.getLang("wujin_maxKillCount"));
  setText(maxWaveLabel.get(), i18n.getLang("wujin_maxWaveCount"));
  setText(challengeLabel.get(), i18n.getLang("wujin_challengeCount"));
  GameData& gd = GameData::Instance();
  if (gd.saveInfo) {
    const MonsterTa& m = gd.saveInfo->monsterTa;
    setText(maxKillText.get(), fmt::format("{}", m.MaxKillCount.get()));
    setText(maxWaveText.get(), fmt::format("{}", m.MaxWaveCount.get()));
    setText(challengeText.get(), fmt::format("{}", m.Challenge.get()));
  }
  setText(button1_text.get(), i18n.getLang("wujin_jiandan"));
  setText(button2_text.get(), i18n.getLang("wujin_kunnan"));
}

bool WuJinUI::startWuJin(int startLevel) {
  if (MyAudioController* a = MyAudioController::Instance.get()) a->PlayButton();
  if (OpenUI* o = openUi.get()) o->Hide();
  MainUI* ui = GameData::Instance().MainUi.get();
  if (!ui) {
    Log::error("WuJinUI: no overlay to start the run from");
    return false;
  }
  return ui->StartWuJin(startLevel);
}

}  // namespace qb::game
