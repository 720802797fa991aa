/*
 * Checks prices against the balances in the current save record, changes those balances and saves.
 * stockOf picks the balance, and the checks and the payment read it through that pointer. A
 * purchase runs in a fixed order: retry a save that failed earlier, copy the record, deduct, hand
 * over the goods, save, and put the copy back if that save fails.
 */
#include "game/state/Wallet.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/state/GameData.h"

namespace qb::game::wallet {
using engine::Log;

namespace {
// Returns false so that trySpend can log, count and refuse in one statement.
bool refuseUnsaved() {
  GameData& gd = GameData::Instance();
  Log::errorf("A purchase is refused: the game cannot be saved ({})", gd.saveFailure());
  ++gd.refusedUnsaved;  // the save banner tells the player
  return false;
}

// The pointer leads into the live record, so adding through it changes the save itself. It is null
// when there is no record.
MaskedInt* stockOf(CostType t) {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return nullptr;
  return t == CostType::Money ? &s->Money : &s->Diamond;
}
}  // namespace

bool canPay(const CostInfo& cost) {
  const MaskedInt* stock = stockOf(cost.costType);
  const int price = cost.Cost.get();
  return stock && price >= 0 && stock->get() >= price;
}

int64_t missing(const CostInfo& cost) {
  const MaskedInt* stock = stockOf(cost.costType);
  if (!stock) return 0;
  // Widened to 64 bits before subtracting, so no pair of ints can overflow. A price of 500 against
  // 120 gives 380; 100 against 120 gives -20, raised to 0.
  return std::max<int64_t>(int64_t{cost.Cost.get()} - stock->get(), 0);
}

bool trySpend(const CostInfo& cost, const std::function<void()>& goods) {
  MaskedInt* stock = stockOf(cost.costType);
  const int price = cost.Cost.get();
  if (price < 0) {
    Log::errorf("a price of {} cannot be paid", price);
    return false;
  }
  if (!stock || stock->get() < price) {
    Log::info(cost.costType == CostType::Money ? "money不足" : "钻石不足");
    return false;
  }
  // Nothing is sold that cannot be kept: a store that failed its last save is tried first,
  // and a purchase whose save fails is taken back.
  GameData& gd = GameData::Instance();
  if (!gd.saveFailure().empty() && !gd.saveData()) return refuseUnsaved();
  // The whole record is copied, not just the balance, because goods may change other parts of it.
  const SaveInfo before = *gd.saveInfo;
  stock->add(-static_cast<int64_t>(price));
  if (goods) goods();
  // A failed save undoes the purchase only when there is a save store; without one the purchase
  // stands.
  if (!gd.saveData() && gd.saveStore()) {
    *gd.saveInfo = before;
    return refuseUnsaved();
  }
  return true;
}

void payout(int moneyGain, int diamondGain) {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  // Both amounts are checked before either is added, so a refused payout never goes through by
  // half.
  if (moneyGain < 0 || diamondGain < 0) {
    Log::errorf("a payout of {} money and {} diamonds is refused", moneyGain, diamondGain);
    return;
  }
  s->Money.add(moneyGain);
  s->Diamond.add(diamondGain);
  GameData::Instance().saveData();
}

CostInfo money(int amount) {
  CostInfo c;
  c.costType = CostType::Money;
  c.Cost.set(amount);
  return c;
}

CostInfo diamond(int amount) {
  CostInfo c;
  c.costType = CostType::Diamond;
  c.Cost.set(amount);
  return c;
}

}  // namespace qb::game::wallet
