/*
 * Connects the settings controls to the stored choices. Each handler changes one choice through
 * GameData or MyI18N and then calls render(), which redraws every switch from the stored state, so
 * the controls hold no state of their own. awake() binds the parts before it connects the clicks,
 * and update() only decides whether the gear on the canvas is visible. A language change also
 * reaches the other open panels, by running their onStartShow hooks again.
 */
#include "game/progression/SetttingUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/core/Service.h"
#include "engine/device/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageType.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/Common.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/OpenUI.h"

namespace qb::game {
using namespace qb::engine;

void prog::refreshShownPanels() {
  // A copy: a hook may reorder the stack.
  auto stack = GameData::Instance().openStack;
  // The stack may hold a panel twice or hold one that is gone; the list makes each shown panel
  // refresh once.
  std::vector<OpenUI*> done;
  for (auto& p : stack) {
    OpenUI* o = p.get();
    if (!o || !o->isShow || std::find(done.begin(), done.end(), o) != done.end()) continue;
    done.push_back(o);
    if (o->onStartShow) o->onStartShow();
  }
}

// The paths start at the panel's parent, not at the panel, because the gear is its sibling on the
// canvas. Without a parent nothing can be bound.
bool SetttingUI::bindParts() {
  GameObject* canvas = gameObject().parent();
  if (!canvas) return false;
  bind::Parts b(*canvas, "SetttingUI");
  b(up_title, "SetttingUI/up/title")(up_closeButton, "SetttingUI/up/CloseButton");
  b(panel1_musicLabel, "SetttingUI/panel1/musicLabel");
  b(panel1_musicButton, "SetttingUI/panel1/musicButton");
  b(panel1_musicButton_close, "SetttingUI/panel1/musicButton/close");
  b(panel1_musicButton_open, "SetttingUI/panel1/musicButton/open");
  b(panel1_audioLabel, "SetttingUI/panel1/audioLabel");
  b(panel1_audioButton, "SetttingUI/panel1/audioButton");
  b(panel1_audioButton_close, "SetttingUI/panel1/audioButton/close");
  b(panel1_audioButton_open, "SetttingUI/panel1/audioButton/open");
  b(motion_shakeLabel, "SetttingUI/motion/shakeLabel");
  b(motion_shakeButton, "SetttingUI/motion/shakeButton");
  b(motion_shakeButton_close, "SetttingUI/motion/shakeButton/close");
  b(motion_shakeButton_open, "SetttingUI/motion/shakeButton/open");
  b(motion_reducedLabel, "SetttingUI/motion/reducedLabel");
  b(motion_reducedButton, "SetttingUI/motion/reducedButton");
  b(motion_reducedButton_close, "SetttingUI/motion/reducedButton/close");
  b(motion_reducedButton_open, "SetttingUI/motion/reducedButton/open");
  b(panel2_tipText, "SetttingUI/panel2/tipText");
  b(panel2_copyButton2, "SetttingUI/panel2/copyButton2");
  b(panel2_copyButton2_text, "SetttingUI/panel2/copyButton2/text");
  // Cleared first so that binding again does not double the list. Each language gets an entry even
  // when its button is missing, which keeps the index equal to the LanguageType value that
  // onLanguage() and render() rely on.
  langButtonList.clear();
  for (int i = 0; i < kLanguageTypeCount; ++i)
    langButtonList.emplace_back(b.find<Button>(
        fmt::format("SetttingUI/languages/{}", languageTypeName(static_cast<LanguageType>(i)))));
  b(openButton, "settingsButton");
  return b.complete();
}

void SetttingUI::awake() {
  GameObject& g = gameObject();
  if (g.childCount() == 0) return;
  // The result is not needed here: a missing part leaves an empty reference, and each later use
  // checks for that, so the rest of the panel still works.
  bindParts();
  openUi = g.getComponent<OpenUI>();
  // The callbacks hold a Ref and test it on each call, because a button or the panel stack may
  // call them after this component is gone.
  Ref<SetttingUI> self = this;
  if (openUi)
    openUi->onStartShow = [self] {
      if (self) self->render();
    };
  auto on = [self](const Ref<Button>& b, void (SetttingUI::*fn)()) {
    if (b)
      b->addOnClick([self, fn] {
        if (self) ((*self).*fn)();
      });
  };
  on(panel1_musicButton, &SetttingUI::onMusic);
  on(panel1_audioButton, &SetttingUI::onAudio);
  on(motion_shakeButton, &SetttingUI::onShake);
  on(motion_reducedButton, &SetttingUI::onReducedMotion);
  on(panel2_copyButton2, &SetttingUI::onCopy);
  for (size_t i = 0; i < langButtonList.size(); ++i)
    if (Button* b = langButtonList[i].get())
      b->addOnClick([self, i] {
        if (self) self->onLanguage(static_cast<int>(i));
      });
  if (Button* gear = openButton ? openButton->getComponent<Button>() : nullptr)
    gear->addOnClick([self] {
      prog::click();
      // The gear opens the panel only while no other window is open, the same condition under
      // which update() shows it.
      if (self && self->openUi && !GameData::Instance().isOpenWin) self->openUi->Show();
    });
}

void SetttingUI::update() {
  // The gear belongs to the bare city: a fight's header has its own corner, and an open
  // panel keeps its close button where the gear stands.
  if (GameObject* gear = openButton.get()) {
    const GameData& gd = GameData::Instance();
    const GameStatus st = gd.gameStatus;
    const bool city =
        !gd.isOpenWin && (st == GameStatus::MianCity || st == GameStatus::MianCityLeft ||
                          st == GameStatus::MianCityRight);
    // Compared first, so setActive runs only on a change and not on each frame.
    if (gear->activeSelf() != city) gear->setActive(city);
  }
}

void SetttingUI::render() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  MyI18N& lang = MyI18N::Instance();
  prog::put(up_title, lang.getLang("setting"));
  prog::put(panel1_musicLabel, lang.getLang("music"));
  prog::put(panel1_audioLabel, lang.getLang("sound"));
  prog::put(motion_shakeLabel, lang.getLang("screenShake"));
  prog::put(motion_reducedLabel, lang.getLang("reducedMotion"));
  prog::put(panel2_tipText, lang.getLang("setting_tipText", GameData::Instance().qqQun));
  prog::put(panel2_copyButton2_text, lang.getLang("copyToQQ"));
  // Only the open picture is switched. The close picture stays visible in the same place beneath
  // it, so hiding the open one is enough to show the off state.
  auto sw = [&](const Ref<Button>& b, const Ref<Image>& open, bool on) {
    if (b)
      if (Image* img = b->gameObject().getComponent<Image>())
        img->color = on ? colorOpen : colorClose;
    prog::showOf(open, on);
  };
  // Exactly 1 means on; any other stored value shows as off, and the next press turns it into 1.
  sw(panel1_musicButton, panel1_musicButton_open, s->music == 1);
  sw(panel1_audioButton, panel1_audioButton_open, s->audio == 1);
  const MotionChoice& m = GameData::Instance().motion();
  // The shake switch shows the effective state from shakes(), not the stored screenShake, so the
  // two can differ while reduced motion is on.
  sw(motion_shakeButton, motion_shakeButton_open, m.shakes());
  if (motion_shakeButton) motion_shakeButton->interactable = !m.reducedMotion;
  sw(motion_reducedButton, motion_reducedButton_open, m.reducedMotion);
  const size_t cur = static_cast<size_t>(lang.currLanguage);
  for (size_t i = 0; i < langButtonList.size(); ++i)
    if (Button* b = langButtonList[i].get())
      if (Image* img = b->gameObject().getComponent<Image>())
        img->color = i == cur ? colorSelect : colorNormal;
}

// Music has to be stopped or started at once, so the controller is told as well. When there is no
// controller the choice is still saved.
void SetttingUI::onMusic() {
  prog::click();
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  MyAudioController* a = MyAudioController::Instance.get();
  if (s->music == 1) {
    s->music = 0;
    if (a) a->CloseMusic();
  } else {
    s->music = 1;
    if (a) a->OpenMusic();
  }
  GameData::Instance().saveData();
  render();
}

// Unlike onMusic(), this calls no controller; it only flips and saves the flag.
void SetttingUI::onAudio() {
  prog::click();
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  s->audio = s->audio == 1 ? 0 : 1;
  GameData::Instance().saveData();
  render();
}

void SetttingUI::onShake() {
  GameData& gd = GameData::Instance();
  // A press the dimmed switch let through (a script's click) changes nothing it cannot show.
  if (gd.motion().reducedMotion) return;
  prog::click();
  // setMotion takes the whole choice, so a copy is changed in one field and written back, which
  // keeps the other field as it was.
  MotionChoice m = gd.motion();
  m.screenShake = !m.screenShake;
  gd.setMotion(m);
  render();
}

void SetttingUI::onReducedMotion() {
  prog::click();
  GameData& gd = GameData::Instance();
  MotionChoice m = gd.motion();
  // screenShake is left alone on purpose: with shake on, turning reduced motion on shows shake as
  // off, and turning it off again brings the shake back.
  m.reducedMotion = !m.reducedMotion;
  gd.setMotion(m);
  render();
}

// The language has to change before anything is drawn, since the texts are looked up during
// render(). This panel is rendered directly, so it does not depend on being in the open stack.
void SetttingUI::onLanguage(int i) {
  MyI18N::Instance().change(i);
  render();
  prog::refreshShownPanels();
}

// Success is reported only when the clipboard returns the same text. On failure the tip is opened
// by its key and its text is then replaced by one with the number filled in.
void SetttingUI::onCopy() {
  prog::click();
  const std::string& number = GameData::Instance().qqQun;
  Clipboard& cb = Service<Clipboard>::get();
  cb.setText(number);
  // The platform may refuse quietly; only a read-back tells.
  if (cb.text() != number) {
    Log::error("the chat group number did not reach the clipboard");
    // The number is in the message, so the player can still copy it by hand.
    if (MyTipUI* tip = GameData::Instance().Tip("tip", "tip_copyFailed"))
      if (tip->text1) tip->text1->text = MyI18N::Instance().getLang("tip_copyFailed", number);
    return;
  }
  GameData::Instance().Tip("tip", "tip_copySuccess");
}

}  // namespace qb::game
