/*
 * Runs one seed card of the garden's shop. set() fills in the seed's figures, and render() chooses
 * the look from the record's shopLock entry and the purse. A press goes through onClick() to
 * onSow() or onUnlock(), and a full garden turns sowing into an offer of another plot. Paid
 * changes are callbacks given to the wallet; the video paths run the same callbacks without it and
 * therefore save the record themselves.
 */
#include "game/progression/PlantShopPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/core/Throttle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/Content.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/Offer.h"
#include "game/progression/PlantUI.h"
#include "game/progression/garden.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/ScreenKit.h"
#include "game/services/MyAudioController.h"
#include "game/state/AchvInfo.h"
#include "game/state/GameData.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;

namespace {
// The reward range the description names, for the kinds that pay money or diamonds.
std::string rangeText(int id) {
  // Display text only; no reward is computed from it. Id 4 is the first kind with a range, which
  // matches the id >= 4 test in render().
  switch (id) {
    case 4:
      return "200-400";
    case 5:
      return "2000-3000";
    case 6:
      return "15-30";
    case 7:
      return "100-200";
    default:
      return "";
  }
}
int32_t lockState(const SaveInfo& s, int id) {
  // -1 stands for no list or an id outside it, and neither render() nor onClick() acts on it. 0 is
  // locked and 1 unlocked. Since onUnlock() is reached only with 0, the id has already been
  // checked against the list there.
  if (!s.shopLock || id < 0 || id >= static_cast<int>(s.shopLock->size())) return -1;
  return (*s.shopLock)[static_cast<size_t>(id)];
}
}  // namespace

void PlantShopPanel::set(const PlantDef& d) {
  id = d.id;
  png = d.png;
  Money = MaskedInt(d.money, 0);
  lockMoney = d.lockMoney;
  Diamond = MaskedInt(d.diamond, 0);
  NeedTime = MaskedInt(d.needTime, 0);
}

bool PlantShopPanel::bindParts() {
  bind::Parts b(gameObject(), "PlantShopPanel");
  b(image, "image")(nameText, "name")(descText, "desc")(upButton, "upButton");
  b(upButton_text, "upButton/text")(upButton_rawImage, "upButton/rawImage");
  b(upButton_moneyText, "upButton/moneyText")(upButton_diamondText, "upButton/diamondText");
  return b.complete();
}

void PlantShopPanel::awake() {
  GameObject& g = gameObject();
  if (g.childCount() > 0) bindParts();
  // Remembers the card's own colour, because render() paints event seeds with cc and must be able
  // to put this one back.
  if (Image* bg = g.getComponent<Image>()) background_ = bg->color;
}

void PlantShopPanel::start() {
  // A second run would hook a second click handler, and one press would then sow or unlock twice.
  if (started_) return;
  started_ = true;
  cc = parseHtmlColorOr("#F756FFFF", cc);
  Ref<PlantShopPanel> self = this;
  if (upButton)
    upButton->addOnClick([self] {
      click();
      if (self) self->onClick();
    });
  render();
}

void PlantShopPanel::update() {
  // A purse that changed redraws at once: a seed stays dimmed not a moment after its diamonds.
  const auto& s = GameData::Instance().saveInfo;
  const bool purseMoved = s && (s->Money.get() != drawnMoney_ || s->Diamond.get() != drawnDiamond_);
  if (realTimeDue(refreshLastTime, kRefreshSeconds) || purseMoved) render();
}

void PlantShopPanel::render() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  // update() compares the purse with these two. Without storing them here, one change would cause
  // a redraw in every later frame.
  drawnMoney_ = s->Money.get();
  drawnDiamond_ = s->Diamond.get();
  MyI18N& lang = MyI18N::Instance();
  if (image) image->picture = png;
  // Ids count from 0 but the text keys from 1: id 4 uses "plant_shop_name5" and
  // "plant_shop_desc5".
  const std::string n = fmt::format("{}", id + 1);
  put(nameText, lang.getLang("plant_shop_name" + n));
  const std::string time = GameData::formatSeconds(NeedTime.get());
  if (id >= 4)
    put(descText, lang.getLang("plant_shop_desc" + n, time, rangeText(id)));
  else
    put(descText, lang.getLang("plant_shop_desc" + n, time));
  Image* bg = gameObject().getComponent<Image>();
  switch (lockState(*s, id)) {
    case 1:
      if (image) image->color = colorWhite;
      if (bg) bg->color = background_;
      put(upButton_text, lang.getLang("plant"));
      // A money price wins: the diamond price is looked at only when money is 0. onSow() tests in
      // the same order, so the price shown is the one charged.
      if (Money.get() != 0) {
        put(upButton_moneyText, fmt::format("{}", Money.get()));
        showOf(upButton_moneyText, true);
        coin(true);
        showOf(upButton_diamondText, false);
        showOf(upButton_rawImage, false);
        if (upButton) upButton->interactable = true;  // short of money: the ad offer
      } else if (Diamond.get() != 0) {
        put(upButton_diamondText, fmt::format("{}", Diamond.get()));
        showOf(upButton_diamondText, true);
        showOf(upButton_rawImage, true);
        showOf(upButton_moneyText, false);
        // Dimmed until diamonds or a full garden (the slot offer) make it do something; a
        // press meanwhile says what is missing.
        const bool full = garden::plantCount(*s) >= s->plantTa.MaxCount.get();
        if (upButton) {
          upButton->interactable = true;
          // With 3 plants on 3 plots the button keeps its full look even without diamonds, since
          // the press then offers a plot.
          upButton->looksDisabled = !full && !wallet::canPay(wallet::diamond(Diamond.get()));
        }
      }
      break;
    case 0:
      if (image) image->color = colorGray;
      if (upButton) upButton->interactable = true;
      // A lockMoney of 0 means the seed is not for sale: the card shows the event text in place of
      // a price, takes the event colour and hides the coin.
      if (lockMoney != 0) {
        put(upButton_text, lang.getLang("unLock"));
        put(upButton_moneyText, fmt::format("{}", lockMoney));
        if (bg) bg->color = background_;
      } else {
        put(upButton_moneyText, lang.getLang("eventGift"));
        put(upButton_text, "");
        if (bg) bg->color = cc;
      }
      showOf(upButton_moneyText, true);
      showOf(upButton_diamondText, false);
      showOf(upButton_rawImage, false);
      coin(lockMoney != 0);
      break;
    default:
      break;
  }
}

void PlantShopPanel::coin(bool on) {
  // The coin is child 0 of the money text, so it also disappears whenever that text is hidden.
  if (upButton_moneyText)
    if (GameObject* c = upButton_moneyText->gameObject().child(0)) c->setActive(on);
}

void PlantShopPanel::onClick() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  // Read again at the press, since the card may have been drawn before the lock changed.
  const int state = lockState(*s, id);
  if (state == 1)
    onSow();
  else if (state == 0)
    onUnlock();
}

void PlantShopPanel::onSow() {
  auto& s = GameData::Instance().saveInfo;
  MyI18N& lang = MyI18N::Instance();
  Ref<PlantShopPanel> self = this;
  // The planting and its achievement count are saved together.
  auto sow = [self] {
    if (!self) return;
    self->plant();
    GameData::addAchvById(AchvId::kPlantCount, 1);
  };
  put(upButton_text, lang.getLang("plant"));
  // Worked out before any payment, so a full garden leads to the plot offer and the seed's price
  // is not taken.
  const bool full = garden::plantCount(*s) >= s->plantTa.MaxCount.get();
  if (Money.get() != 0) {
    const CostInfo price = wallet::money(Money.get());
    if (full) {
      offerSlot();
    } else if (!wallet::trySpend(price, sow)) {
      // Short: the video plants it for free. (Refused because nothing can be saved, the purse
      // covers the price and nothing is said: the banner says why.)
      prog::sayMissing(price, {[sow] {
                                 sow();
                                 // The wallet has no part in this path, so the planting has to be
                                 // saved here.
                                 GameData::Instance().saveData();
                               },
                               lang.getLang("tip_needAdGet")});
    }
  } else if (Diamond.get() != 0) {
    put(upButton_diamondText, fmt::format("{}", Diamond.get()));
    // Here the shortage is tested before paying, the reverse of the money branch. With a price of
    // 30 and 20 diamonds the dialog opens, sayMissing() returns true and trySpend() is not
    // reached. The video offered is the diamond gift, not a free planting.
    const CostInfo price = wallet::diamond(Diamond.get());
    if (full)
      offerSlot();
    else if (!prog::sayMissing(price))  // dimmed for this; the press says what is missing
      wallet::trySpend(price, sow);
  }
}

void PlantShopPanel::onUnlock() {
  Ref<PlantShopPanel> self = this;
  if (lockMoney == 0) {
    GameData::Instance().Tip("tip", "plant_tip1", [] {});
    return;
  }
  auto unlock = [self] {
    // The record is fetched anew because this may run after a video, long after the press; a
    // reference kept from then could be stale.
    auto& rec = GameData::Instance().saveInfo;
    if (!self || !rec || !rec->shopLock) return;
    (*rec->shopLock)[static_cast<size_t>(self->id)] = 1;
  };
  const CostInfo price = wallet::money(lockMoney);
  if (wallet::trySpend(price, unlock)) {
    render();
    return;
  }
  // Short: the video unlocks it for free.
  prog::sayMissing(price, {[self, unlock] {
                             unlock();
                             GameData::Instance().saveData();
                             if (self) self->render();
                           },
                           MyI18N::Instance().getLang("tip_needAdGet")});
}

void PlantShopPanel::offerSlot() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  // The price belongs to the present number of plots. It is a local, gone by the time the dialog
  // is answered, so the paying handler carries its own copy.
  const CostInfo price = GameData::getPlantKengPrice(s->plantTa.MaxCount.get());
  Ref<PlantShopPanel> self = this;
  auto addSlot = [self] {
    auto& rec = GameData::Instance().saveInfo;
    if (!rec) return;
    // The count goes up before the redraws, so both already show the new plot.
    rec->plantTa.MaxCount.add(1);
    if (self && self->plantUi) self->plantUi->renderLeft();
    if (self) self->render();
  };
  // With no plot at all, "all plots are in use" would be untrue: the first one is offered.
  GameData::Instance().Tip(
      "tip", s->plantTa.MaxCount.get() <= 0 ? "plant_tipFirstPlot" : "plant_tip2", &price,
      // The dialog checked the price when it opened; the wallet checks it again now.
      [price, addSlot] { wallet::trySpend(price, addSlot); },
      [addSlot] {
        addSlot();
        GameData::Instance().saveData();
      });
}

// Checks neither room nor price: onSow() has dealt with both before this runs.
void PlantShopPanel::plant() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  const int now = GameData::getNowSecond();
  Plant p;
  p.id = id;
  p.startTime = now;
  // Added in 64 bits and capped at the int32 maximum. A start of 2147483000 plus 3600 seconds
  // gives 2147486600, stored as 2147483647; a 32-bit sum would overflow.
  p.endTime = static_cast<int32_t>(
      std::min<int64_t>(int64_t{now} + NeedTime.get(), std::numeric_limits<int32_t>::max()));
  // Recorded before the garden view is told, so renderLeft() and render() count the new plant.
  // Without a plantUi the plant is still in the record, just not shown.
  garden::plants(*s).push_back(p);
  if (plantUi) {
    plantUi->plant3d(id);
    plantUi->renderLeft();
  }
  render();
}

}  // namespace qb::game
