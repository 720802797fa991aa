/*
 * Runs the settings panel: awake binds the child objects and hooks up the buttons, and render
 * draws the labels, switches and language buttons from the save record and the current language.
 * The switch handlers change a flag in the record, save it and render again, so the picture
 * follows the stored value. A language change also re-runs the show hooks of the other panels on
 * screen. Apart from that, update shows or hides the gear button according to the game state.
 */
#include "game/progression/SetttingUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/device/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/Common.h"
#include "game/screens/Bind.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/OpenUI.h"

namespace qb::game {
using namespace qb::engine;

// Re-renders the panels on screen by calling the same onStartShow hook that fills them when they
// open, so a panel without a hook keeps its old texts.
void prog::refreshShownPanels() {
  // A copy: a hook may reorder the stack.
  auto stack = GameData::Instance().openStack;
  // A panel may stand in the stack more than once; its hook still runs a single time.
  std::vector<OpenUI*> done;
  for (auto& p : stack) {
    OpenUI* o = p.get();
    if (!o || !o->isShow || std::find(done.begin(), done.end(), o) != done.end()) continue;
    done.push_back(o);
    if (o->onStartShow) o->onStartShow();
  }
}

void SetttingUI::awake() {
  GameObject& g = gameObject();
  // With fewer than four children nothing is bound and no handler is attached, so the panel stays
  // inert.
  if (g.childCount() < 4) return;
  up_title = bind::at<Text>(g, {0, 0}, "Text");
  up_closeButton = bind::at<Button>(g, {0, 1}, "Button");
  panel1_musicLabel = bind::at<Text>(g, {1, 0}, "Text");
  panel1_musicButton = bind::at<Button>(g, {1, 1}, "Button");
  panel1_musicButton_close = bind::at<Image>(g, {1, 1, 0}, "Image");
  panel1_musicButton_open = bind::at<Image>(g, {1, 1, 1}, "Image");
  panel1_audioLabel = bind::at<Text>(g, {1, 2}, "Text");
  panel1_audioButton = bind::at<Button>(g, {1, 3}, "Button");
  panel1_audioButton_close = bind::at<Image>(g, {1, 3, 0}, "Image");
  panel1_audioButton_open = bind::at<Image>(g, {1, 3, 1}, "Image");
  panel2_tipText = bind::at<Text>(g, {2, 0}, "Text");
  panel2_copyButton2 = bind::at<Button>(g, {2, 1}, "Button");
  panel2_copyButton2_text = bind::at<Text>(g, {2, 1, 0}, "Text");
  // A child's position here is the language number passed to onLanguage. A child without a Button
  // still takes a slot, so the later ones keep their numbers.
  if (GameObject* langs = bind::object(g, {3}))
    for (size_t i = 0; i < langs->childCount(); ++i)
      langButtonList.emplace_back(langs->child(i)->getComponent<Button>());
  openUi = g.getComponent<OpenUI>();
  // The handlers below hold this Ref and test it before use instead of capturing a bare this.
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
  on(panel2_copyButton2, &SetttingUI::onCopy);
  for (size_t i = 0; i < langButtonList.size(); ++i)
    if (Button* b = langButtonList[i].get())
      b->addOnClick([self, i] {
        if (self) self->onLanguage(static_cast<int>(i));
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
    // Compared first, so setActive is called on a change and not on every frame.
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
  prog::put(panel2_tipText, lang.getLang("setting_tipText", GameData::Instance().qqQun));
  prog::put(panel2_copyButton2_text, lang.getLang("copyToQQ"));
  // Paints a switch: the image on the button's own object takes the on or off colour, and the
  // "open" picture is shown for on.
  auto sw = [&](const Ref<Button>& b, const Ref<Image>& open, bool on) {
    if (b)
      if (Image* img = b->gameObject().getComponent<Image>())
        img->color = on ? colorOpen : colorClose;
    prog::showOf(open, on);
  };
  // A stored value other than 1 draws as off, which matches how the click handlers read it.
  sw(panel1_musicButton, panel1_musicButton_open, s->music == 1);
  sw(panel1_audioButton, panel1_audioButton_open, s->audio == 1);
  // The current language is compared with button positions, so the buttons must stand in the order
  // of the language numbers.
  const size_t cur = static_cast<size_t>(lang.currLanguage);
  for (size_t i = 0; i < langButtonList.size(); ++i)
    if (Button* b = langButtonList[i].get())
      if (Image* img = b->gameObject().getComponent<Image>())
        img->color = i == cur ? colorSelect : colorNormal;
}

void SetttingUI::onMusic() {
  prog::click();
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  // The audio controller may be absent; the flag is flipped and saved all the same.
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

void SetttingUI::onAudio() {
  prog::click();
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  // Just the flag changes here, with no call to the audio controller as for music. 1 becomes 0,
  // and another value becomes 1.
  s->audio = s->audio == 1 ? 0 : 1;
  GameData::Instance().saveData();
  render();
}

// The language has to change first, because both render and the panels' hooks fetch their texts
// from MyI18N.
void SetttingUI::onLanguage(int i) {
  MyI18N::Instance().change(i);
  render();
  prog::refreshShownPanels();
}

void SetttingUI::onCopy() {
  prog::click();
  const std::string& number = GameData::Instance().qqQun;
  Clipboard& cb = Service<Clipboard>::get();
  // Success is judged by reading the text back and comparing it with the number, and the success
  // tip appears only when they match.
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
