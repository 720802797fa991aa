#include "game/progression/Offer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/i18n/MyI18N.h"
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

std::string missingLine(const CostInfo& price) {
  const auto& s = GameData::Instance().saveInfo;
  if (!s) return {};
  const bool money = price.costType == CostType::Money;
  const int64_t stock = money ? s->Money.get() : s->Diamond.get();
  const int64_t missing = std::max<int64_t>(int64_t{price.Cost.get()} - stock, 0);
  if (missing == 0) return {};
  return MyI18N::Instance().getLang(money ? "missingMoney" : "missingDiamond", missing);
}

bool sayMissing(const CostInfo& price) {
  const std::string line = missingLine(price);
  MyTipUI* tip = GameData::Instance().myTipUi.get();
  if (line.empty() || !tip) return false;
  tip->Tip(price.costType == CostType::Money ? "tip_notEnoughMoney" : "tip_notEnoughDiamond", line);
  return true;
}

void bought(engine::GameObject* changed) {
  if (MyAudioController* a = MyAudioController::Instance.get()) a->PlayLevelUp();
  if (!changed) return;
  engine::tween::kill(*changed, true);
  engine::tween::punchScale(changed->transform(), glm::vec3(0.12f), 0.45f, 4, 0.5f).unscaled();
}

}  // namespace qb::game::prog
