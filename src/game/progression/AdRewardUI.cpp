/*
 * Runs the floating offers from timer to payment. update() picks a button and showButton() slides
 * it in and starts its countdown; a tap plays a video whose end calls grant(). The offered_ flags
 * tie these together: showButton() sets one, hideButton() clears it, and grant() pays only while
 * it is set. The countdown running out and a paid grant both leave through hideButton().
 */
#include "game/progression/AdRewardUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Parts.h"
#include "engine/core/Random.h"
#include "engine/core/Throttle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/progression/Common.h"
#include "game/progression/GiftUI.h"
#include "game/progression/Offer.h"
#include "game/services/MyAdController.h"

namespace qb::game {
using namespace qb::engine;

bool AdRewardUI::bindParts() {
  bind::Parts b(gameObject(), "AdRewardUI");
  b(moneyButton, "moneyButton")(diamondButton, "diamondButton")(giftButton, "giftButton");
  b(moneyButton_image, "moneyButton/image")(diamondButton_image, "diamondButton/image");
  b(giftButton_image, "giftButton/image");
  return b.complete();
}

void AdRewardUI::awake() {
  if (gameObject().childCount() == 0) return;
  bindParts();
  // The callbacks hold a Ref and test it, because a tap, a tween or a video can end after this
  // component is gone.
  Ref<AdRewardUI> self = this;
  for (int i = 0; i < 3; ++i) {
    Button* b = buttonAt(i);
    if (!b) continue;
    ui::rectOf(b->gameObject()).setAnchoredPosition({pos0.x, pos0.y});
    b->gameObject().setActive(false);
    b->addOnClick([self, i] {
      if (self) self->onOfferTap(i);
    });
  }
}

Button* AdRewardUI::buttonAt(int i) const {
  const Ref<Button>* b[3] = {&moneyButton, &diamondButton, &giftButton};
  return i >= 0 && i < 3 ? b[i]->get() : nullptr;
}

void AdRewardUI::onOfferTap(int i) {
  prog::click();
  Ref<AdRewardUI> self = this;
  MyAdController::Instance().ShowRewardedVideo([self, i] {
    if (self) self->grant(i);
  });
}

void AdRewardUI::grant(int i) {
  // One offer, one gift: a second video watched on the same offer pays nothing.
  if (!offered_[static_cast<size_t>(i)]) return;
  // Hiding comes before paying, because it clears the offer's flag and so closes it to a second
  // grant.
  if (Button* b = buttonAt(i)) hideButton(*b);
  // The money and diamond gifts are the videos a shortage offers too: one grant for both.
  if (i < 2) {
    prog::currencyVideo(i == 0 ? CostType::Money : CostType::Diamond).grant();
    return;
  }
  GiftUI* gift = GameData::Instance().giftUi.get();
  if (!gift) return;
  // The upper bound is exclusive, so r is 0 to 9: six in ten give box 1, three in ten (6, 7, 8)
  // box 2, and only 9 gives box 3.
  const int r = Random::Range(0, 10);
  gift->openGift(r <= 5 ? 1 : r <= 8 ? 2 : 3);
}

void AdRewardUI::showButton(Button& button, Image& image) {
  int i = &button == moneyButton.get() ? 0 : &button == diamondButton.get() ? 1 : 2;
  offered_[static_cast<size_t>(i)] = true;
  RectTransform& rt = ui::rectOf(button.gameObject());
  rt.setAnchoredPosition({pos0.x, pos0.y});
  button.gameObject().setActive(true);
  image.fillAmount = 1;
  // The resting place is chosen once, from the game status at the moment of showing.
  const glm::vec3 to = GameData::Instance().gameStatus == GameStatus::Fight ? pos2 : pos1;
  tween::anchorMove(rt, {to.x, to.y}, kSlideSeconds);
  Ref<AdRewardUI> self = this;
  Ref<Button> b = &button;
  // The drain waits for the slide, so an untouched offer starts to leave 0.7 + 25 = 25.7 s after
  // it was shown.
  Tween& d =
      tween::fillAmount(image, 0, kCountdownSeconds).delay(kSlideSeconds).onComplete([self, b] {
        if (self && b) self->hideButton(*b);
      });
  drain_[static_cast<size_t>(i)] = Engine::current().tweens().handleOf(d);
  Transform& t = button.transform();
  // The punch is added to the scale the button has: scale1Vec is the swing itself.
  tween::punchScale(t, scale1Vec, 0.5f, 5, 0.2f).delay(1.0f);
  tween::punchScale(t, scale1Vec, 0.5f, 5, 0.2f).delay(20.0f);
}

void AdRewardUI::hideButton(Button& button) {
  int i = &button == moneyButton.get() ? 0 : &button == diamondButton.get() ? 1 : 2;
  offered_[static_cast<size_t>(i)] = false;
  // An offer taken early still has its drain running; left alive, it would hide the button again
  // at its end.
  if (auto t = drain_[static_cast<size_t>(i)].lock()) t->kill();
  drain_[static_cast<size_t>(i)].reset();
  Ref<Button> b = &button;
  tween::anchorMove(ui::rectOf(button.gameObject()), {pos0.x, pos0.y}, kSlideSeconds)
      .onComplete([b] {
        if (b) b->gameObject().setActive(false);
      });
}

void AdRewardUI::update() {
  if (!realTimeDue(refreshLastTime2, kCheckSeconds)) return;
  MyAdController& ads = MyAdController::Instance();
  if (!GameData::Instance().isOpenAd || !ads.adsEnabled() || !ads.isReady()) return;
  const GameStatus s = GameData::Instance().gameStatus;
  if (s != GameStatus::MianCity && s != GameStatus::MianCityLeft &&
      s != GameStatus::MianCityRight && s != GameStatus::Fight)
    return;
  // Tested last, so the 50 s interval is not used up by a check made while no video is ready or
  // the player is on another screen.
  if (!realTimeDue(refreshLastTime, kOfferSeconds)) return;
  // r is 0 to 3: money and diamonds get one chance in four each, the box gets the other two.
  const int r = Random::Range(0, 4);
  const int i = r == 0 ? 0 : r == 1 ? 1 : 2;
  Button* b = buttonAt(i);
  Image* img = i == 0   ? moneyButton_image.get()
               : i == 1 ? diamondButton_image.get()
                        : giftButton_image.get();
  if (b && img) showButton(*b, *img);
}

}  // namespace qb::game
