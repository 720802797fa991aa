/*
 * Gives buy buttons a shared look, shortage dialog and success effect. offerLook() is used when
 * drawing; after a press the caller tries to pay, then calls sayMissing() on a refusal or bought()
 * on success.
 */
#include "game/progression/Offer.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/GiftUI.h"
#include "game/screens/MyTipUI.h"
#include "game/services/MyAudioController.h"
#include "game/state/GameData.h"
#include "game/state/Wallet.h"

namespace qb::game::prog {

void offerLook(engine::Button* b, const CostInfo& price) {
  if (!b) return;
  b->interactable = true;
  b->looksDisabled = !wallet::canPay(price);
}

// The empty string doubles as the signal that nothing is missing; sayMissing() relies on it to
// stay silent.
std::string missingLine(const CostInfo& price) {
  const int64_t missing = wallet::missing(price);
  if (missing == 0) return {};
  return MyI18N::Instance().getLang(
      price.costType == CostType::Money ? "missingMoney" : "missingDiamond", missing);
}

ShortageVideo currencyVideo(CostType type) {
  const auto& s = GameData::Instance().saveInfo;
  const bool money = type == CostType::Money;
  // Without a save record the range is worked out for city level 0.
  const GiftUI::Range r = GiftUI::videoGift(s ? s->mainTa.Level.get() : 0, money);
  return {[money] {
            // The gift panel is looked up when the video pays out, not when the offer is made, so
            // the callback holds no pointer to it.
            GiftUI* gift = GameData::Instance().giftUi.get();
            if (!gift) return;
            if (money)
              gift->openMoneyGitf();
            else
              gift->openDiamondGitf();
          },
          MyI18N::Instance().getLang(money ? "ad_moneyGift" : "ad_diamondGift",
                                     fmt::format("{}-{}", r.low, r.high))};
}

bool sayMissing(const CostInfo& price) { return sayMissing(price, currencyVideo(price.costType)); }

bool sayMissing(const CostInfo& price, ShortageVideo video) {
  const std::string line = missingLine(price);
  GameData& gd = GameData::Instance();
  MyTipUI* tip = gd.myTipUi.get();
  // A payment can be refused although the purse covers the price; the line is then empty and no
  // dialog opens.
  if (line.empty() || !tip) return false;
  // What a video grants now could not be kept: the banner says why, and no video is offered.
  if (!gd.saveFailure().empty()) video.grant = nullptr;
  tip->TipVideo(price.costType == CostType::Money ? "tip_notEnoughMoney" : "tip_notEnoughDiamond",
                line, std::move(video.grant), video.label);
  return true;
}

void bought(engine::GameObject* changed) {
  if (MyAudioController* a = MyAudioController::Instance.get()) a->PlayLevelUp();
  if (!changed) return;
  // Ends a pulse still running on the object, so quick purchases do not stack their scaling.
  engine::tween::kill(*changed, true);
  engine::tween::punchScale(changed->transform(), glm::vec3(0.12f), 0.45f, 4, 0.5f).unscaled();
}

}  // namespace qb::game::prog
