/*
 * Fills one set of dialog parts for several kinds of message and answers the two buttons. An
 * opener calls begin, which takes a new form number, then sets the texts, actions, price and
 * buttons, and ends in show, which places the buttons and opens the panel. The press handlers note
 * the number and compare it after an action has run, to tell whether that action opened another
 * form. adForm_ and askForm_ hold form numbers too, so they stop matching by themselves when the
 * next form begins.
 */
#include "game/screens/MyTipUI.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/OpenUI.h"
#include "game/screens/PanelKit.h"
#include "game/screens/ScreenKit.h"
#include "game/services/MyAdController.h"
#include "game/services/MyAudioController.h"
#include "game/state/GameData.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;

MyTipUI::MyTipUI() { GameData::Instance().myTipUi = this; }
// A copied dialog takes over as the one GameData points at. Just the base is copied: the parts and
// form state start at their defaults, and awake binds the parts of the copy's own object.
MyTipUI::MyTipUI(const MyTipUI& o) : ComponentOf(o) { GameData::Instance().myTipUi = this; }

bool MyTipUI::bindParts() {
  bind::Parts b(gameObject(), "MyTipUI");
  b(up_title, "up/title")(up_closeButton, "up/CloseButton")(text1, "text1");
  b(button1, "button1")(button1_text, "button1/text");
  b(adButton, "adButton")(adButton_text, "adButton/text");
  return b.complete();
}

void MyTipUI::awake() {
  GameObject& g = gameObject();
  bindParts();
  // The places and the tint must be read before the first form, because show moves the confirm
  // button and secondLook recolours the other.
  if (button1) confirmAt_ = ui::rectOf(button1->gameObject()).anchoredPosition();
  if (adButton) {
    secondAt_ = ui::rectOf(adButton->gameObject()).anchoredPosition();
    if (Image* img = adButton->gameObject().getComponent<Image>()) videoTint_ = img->color;
  }
  openUi = g.getComponent<OpenUI>();
  Ref<MyTipUI> self = this;
  if (button1)
    button1->addOnClick([self] {
      if (self) self->onConfirm();
    });
  if (adButton)
    adButton->addOnClick([self] {
      if (self) self->onAd();
    });
}

bool MyTipUI::adsOffered() const { return MyAdController::Instance().adsEnabled(); }

void MyTipUI::begin(const std::string& title) {
  // The first form is 1, so the 0 in adForm_ and askForm_ matches no form.
  ++form_;
  if (MyAudioController* a = MyAudioController::Instance.get()) a->PlayErrorTip();
  if (up_title) up_title->text = MyI18N::Instance().getLang(title);
  // The label follows the language chosen since the last form.
  if (adButton_text) adButton_text->text = MyI18N::Instance().getLang("tip_needAdGet");
  // Takes back the grey a question may have left on the button.
  secondLook(true);
}

void MyTipUI::secondLook(bool video) {
  if (!adButton) return;
  if (Image* img = adButton->gameObject().getComponent<Image>())
    img->color = video ? videoTint_ : kit::kGrey;
}

void MyTipUI::show() {
  // One button stands in the middle; two share the width.
  const bool two = adButton && adButton->gameObject().activeSelf();
  // The middle is the mean of the two built places: x of -160 and 160 gives 0, at the same height.
  if (button1)
    ui::rectOf(button1->gameObject())
        .setAnchoredPosition(two ? confirmAt_ : (confirmAt_ + secondAt_) * 0.5f);
  if (openUi)
    openUi->Show();
  else
    Log::error("MyTipUI: the dialog has no OpenUI");
}

MyTipUI* MyTipUI::Tip(const std::string& title, const std::string& content) {
  begin(title);
  // The last form's actions and price are dropped. Otherwise confirming a plain message would run
  // an old action or be held back by an old price.
  action = nullptr;
  adAction = nullptr;
  cost_.reset();
  if (text1) text1->text = MyI18N::Instance().getLang(content);
  showOf(button1, true);
  if (button1) button1->interactable = true;
  if (button1_text) button1_text->text = MyI18N::Instance().getLang("ok");
  showOf(adButton, false);
  show();
  return this;
}

void MyTipUI::priced(const std::string& content, const CostInfo* costInfo, Action a, Action ad) {
  action = std::move(a);
  adAction = std::move(ad);
  MyI18N& lang = MyI18N::Instance();
  showOf(button1, true);
  if (costInfo) {
    // A copy, so the caller's price may go once this returns. The content is stored as its key
    // because showPrice builds the body again later.
    cost_ = *costInfo;
    content_ = content;
    showPrice();
    if (button1_text) button1_text->text = lang.getLang("buy");
    // Only an advertisement that grants something is offered.
    showOf(adButton, adAction != nullptr && adsOffered());
  } else {
    // Without a price this is a plain confirm, and the advertisement is not offered even if an
    // action for it was given.
    cost_.reset();
    if (text1) text1->text = lang.getLang(content);
    if (button1_text) button1_text->text = lang.getLang("ok");
    if (button1) button1->interactable = true;
    showOf(adButton, false);
  }
  show();
}

MyTipUI* MyTipUI::TipBuy(const std::string& title, const std::string& content,
                         const CostInfo* costInfo, Action a, Action ad) {
  begin(title);
  priced(content, costInfo, std::move(a), std::move(ad));
  return this;
}

MyTipUI* MyTipUI::Tip(const std::string& title, const std::string& content,
                      const CostInfo* costInfo, Action a) {
  begin(title);
  // No advertisement action, so the second button stays hidden on this form.
  priced(content, costInfo, std::move(a), nullptr);
  return this;
}

MyTipUI* MyTipUI::TipReward(const std::string& title, const std::string& content, Action a,
                            Action ad) {
  begin(title);
  action = std::move(a);
  adAction = std::move(ad);
  // With no price stored, onConfirm goes straight to the action.
  cost_.reset();
  MyI18N& lang = MyI18N::Instance();
  if (text1) text1->text = lang.getLang(content);
  showOf(button1, true);
  if (button1) button1->interactable = true;
  if (button1_text) button1_text->text = lang.getLang("gain");
  showOf(adButton, adsOffered());
  show();
  return this;
}

MyTipUI* MyTipUI::Ask(const std::string& title, const std::string& content, Action a) {
  Tip(title, content, nullptr, std::move(a));
  // Taken after Tip, whose begin gives the form its number. onAd compares the two to know that the
  // second button means Cancel.
  askForm_ = form_;
  showOf(adButton, true);
  if (adButton_text) adButton_text->text = MyI18N::Instance().getLang("cancel");
  secondLook(false);
  // Tip has already shown the form with one button in the middle; this second call puts both at
  // their own places.
  show();
  return this;
}

MyTipUI* MyTipUI::TipVideo(const std::string& title, const std::string& content, Action ad,
                           const std::string& adLabel) {
  Tip(title, content);
  // Set after Tip, which clears it.
  adAction = std::move(ad);
  if (adAction && adsOffered()) {
    showOf(adButton, true);
    if (adButton_text) adButton_text->text = adLabel;
    // Shown again, now that the second button is active, so the confirm button leaves the middle.
    show();
  }
  return this;
}

void MyTipUI::showPrice() {
  MyI18N& lang = MyI18N::Instance();
  // A price must be stored before this is called. The wallet is asked afresh each time, so the
  // text and the button match the stock of that moment.
  const bool can = wallet::canPay(*cost_);
  // The player sees why the button is dimmed.
  std::string body = fmt::format("{}\n{}", lang.getLang(content_), cost_->getTipStr(lang));
  // How much is missing, in the currency of the price.
  if (!can)
    body += fmt::format(
        "\n{}", lang.getLang(cost_->costType == CostType::Money ? "missingMoney" : "missingDiamond",
                             wallet::missing(*cost_)));
  if (text1) text1->text = body;
  if (button1) button1->interactable = can;
}

void MyTipUI::onConfirm() {
  const int form = form_;
  if (adForm_ == form && MyAdController::Instance().isPending()) {
    // Its video still plays: the video's end settles this form, a confirm would pay twice.
    click();
    Log::info("MyTipUI: the video of this offer is still playing");
    return;
  }
  // The stock may have changed since the form opened. If it no longer covers the price, the action
  // does not run and the form stays with its price redrawn.
  if (cost_ && !wallet::canPay(*cost_)) {
    click();
    Log::info(cost_->costType == CostType::Money ? "money不足" : "钻石不足");
    showPrice();
    return;
  }
  Action a = action;  // the action may open a new form, which replaces the stored one
  if (a) a();
  // If form 7's action opened form 8, the numbers differ and the new form stays open.
  if (form_ == form && openUi)
    openUi->Hide();
  else
    click();
}

void MyTipUI::onAd() {
  click();
  const int form = form_;
  if (askForm_ == form) {
    if (openUi) openUi->Hide();
    return;
  }
  // Copied now, so a video that ends after another form has replaced adAction still grants what
  // was offered here.
  Action reward = adAction;
  Ref<MyTipUI> self = this;
  adForm_ = form;
  // The reward does not depend on the dialog: if that is gone when the video ends, the reward runs
  // by itself.
  const bool asked = MyAdController::Instance().ShowRewardedVideo([self, form, reward] {
    if (self)
      self->onAdWatched(form, reward);
    else if (reward)
      reward();
  });
  if (!asked) adForm_ = 0;  // another request's video: this form's confirm stays free
}

void MyTipUI::onAdWatched(int form, const Action& reward) {
  // The reward runs first and may open a form of its own; the number then differs and that form is
  // left open. A dialog the player has already closed is not hidden again.
  if (reward) reward();
  if (form_ == form && openUi && openUi->isShow) openUi->Hide();
}

}  // namespace qb::game
