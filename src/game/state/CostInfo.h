#pragma once
// A price that a dialog shows and checks.
#include <string>

#include "game/state/CostType.h"
#include "game/state/MaskedInt.h"

namespace qb::game {

struct CostInfo {
  CostType costType = CostType::Money;
  MaskedInt Cost;

  // The language key of the price line: "costMoney" for money, "costDiamond" otherwise.
  const char* tipKey() const { return costType == CostType::Money ? "costMoney" : "costDiamond"; }
  // The price line in the current language; Lang is the language service (MyI18N), whose
  // getLang(key, value) fills the key's text with Cost.
  template <class Lang>
  std::string getTipStr(Lang& lang) const {
    return lang.getLang(tipKey(), Cost.get());
  }
};

}  // namespace qb::game
