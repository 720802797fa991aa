/*
 * Turns the save record and the weapon list into comparable purchases. dps() rates a weapon at
 * given levels, damageBuys() compares each possible purchase with the equipped weapon as it is
 * now, and best() and nextGoal() choose from that list. Lists are rebuilt on every call, so a
 * result describes the record at that moment only.
 */
#include "game/progression/BestBuy.h"

#include <algorithm>

#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/progression/QiangUI.h"
#include "game/progression/ShopUI.h"
#include "game/state/GameData.h"
#include "game/state/Saturating.h"

namespace qb::game {

// With 100 in hand, offers of 300 for 120 damage and 500 for 400 give the first: price decides
// among those that beat the hand. At equal prices the earlier offer stays.
std::optional<size_t> nextWeaponUp(const std::vector<WeaponOffer>& offers, double now) {
  std::optional<size_t> best;
  for (size_t i = 0; i < offers.size(); ++i)
    if (offers[i].price > 0 && offers[i].dps > now &&
        (!best || offers[i].price < offers[*best].price))
      best = i;
  return best;
}

namespace bestbuy {

// Example: Ad 10, As 1, both rates 0.1, level 5 and wall 50 give 10 * 1.5 * 2 = 30 a shot every 1
// / (1 + 0.5 + 0.5) = 0.5 s. Ten shots and a 1 s reload take 6 s, so one muzzle deals 30 * 10 / 6
// = 50.
double dps(const Wq& w, int level, int wall) {
  const double ad = w.Ad.get() * (1 + w.adRate * level) * (1 + wall / 50.0);
  const double as = w.As / (1 + w.asRate * level + wall / 100.0);
  const double shots = std::max(w.DanJia.get(), 1);
  const double cycle = shots * as + std::max<double>(w.hd_换单时间, 0);
  const double muzzles = w.kou2Path.empty() ? 1 : 2;
  return cycle > 0 ? muzzles * ad * shots / cycle : 0;
}

// The pointers are borrowed from the controller's list; without a controller the result is empty.
std::vector<const Wq*> weapons() {
  std::vector<const Wq*> list;
  if (WqController* wc = GameData::Instance().wqController.get())
    for (const engine::Ref<Wq>& w : wc->zwqList)
      if (w) list.push_back(w.get());
  return list;
}

const Wq* weapon(int id) {
  for (const Wq* w : weapons())
    if (w->id == id) return w;
  return nullptr;
}

int levelOf(int id) {
  const auto& s = GameData::Instance().saveInfo;
  if (s && s->wqTa.wqList)
    for (const WqInfo& i : *s->wqTa.wqList)
      if (i.id == id) return i.unLock == 1 ? i.Level.get() : 0;
  return 0;
}

double dpsNow(const Wq& w) { return dps(w, levelOf(w.id), std::max(GameData::wallLevel(w.wx), 0)); }

bool wallBuilt() {
  const auto& s = GameData::Instance().saveInfo;
  return s && s->adTa.unLock == 1;
}

std::vector<DamageBuy> damageBuys(bool wallOpen) {
  std::vector<DamageBuy> list;
  const WqInfo* eq = GameData::getEquipWqInfo();
  const Wq* w = eq ? weapon(eq->id) : nullptr;
  if (!w) return list;
  const int L = levelOf(w->id), W = std::max(GameData::wallLevel(w->wx), 0);
  const double now = dps(*w, L, W);
  // Dropping prices of 0 or less here keeps the division valid, in nextGoal() too, which divides
  // by the price again.
  auto add = [&](DamageBuy::Kind k, int id, bool dia, int64_t price, double after) {
    const double gain = after - now;
    if (price > 0 && gain > 0)
      list.push_back({k, id, dia, price, gain / static_cast<double>(price), now, after});
  };
  const int B = wqPanel::basePrice(*w);
  // The level after maxLevel is still paid in money; diamonds start one level later. The wall does
  // the same at 100.
  const bool levelInDiamonds = L > w->maxLevel;
  add(DamageBuy::Level, w->id, levelInDiamonds,
      levelInDiamonds ? GameData::calaDiamondByLevel(B, L) : GameData::calaMoneyByLevel(B, L),
      dps(*w, sat::add(L, 1), W));
  if (wallOpen)
    add(DamageBuy::Wall, w->id, W > 100, QiangUI::calaUp_money(W), dps(*w, L, sat::add(W, 1)));
  // In each currency only the next weapon up is offered.
  std::vector<const Wq*> cand[2];
  std::vector<WeaponOffer> offer[2];
  for (const Wq* x : weapons()) {
    if (levelOf(x->id) > 0 || wqPanel::isEventGift(*x)) continue;
    // A weapon without a money price is listed in diamonds; if that is 0 too, nextWeaponUp()
    // passes over it.
    const bool dia = x->Money.get() == 0;
    cand[dia].push_back(x);
    offer[dia].push_back({dia ? x->Diamond.get() : x->Money.get(),
                          dps(*x, 1, std::max(GameData::wallLevel(x->wx), 0))});
  }
  // cand and offer are filled in step, so an index into one names the same weapon in the other.
  for (bool dia : {false, true})
    if (const auto i = nextWeaponUp(offer[dia], now))
      add(DamageBuy::Weapon, cand[dia][*i]->id, dia, offer[dia][*i].price, offer[dia][*i].dps);
  return list;
}

std::optional<DamageBuy> best(const std::vector<DamageBuy>& buys, bool diamonds, int64_t reach) {
  std::optional<DamageBuy> pick;
  // The comparison is strict, so on a tie the earlier entry of damageBuys() wins.
  for (const DamageBuy& b : buys)
    if (b.diamonds == diamonds && b.price <= reach && (!pick || b.value > pick->value)) pick = b;
  return pick;
}

std::optional<DamageBuy> nextGoal() {
  const auto& s = GameData::Instance().saveInfo;
  if (!s) return std::nullopt;
  const std::vector<DamageBuy> buys = damageBuys(wallBuilt());
  const int64_t stock[2] = {s->Money.get(), s->Diamond.get()};
  std::optional<DamageBuy> pick;
  for (bool dia : {false, true}) {
    const auto b = best(buys, dia, stock[dia]);
    if (b && (!pick || b->value > pick->value)) pick = b;
  }
  if (pick) return pick;
  // With a purse of 0 or more the missing share is at most 1, so 2 lets the first buy in. Lacking
  // 300 of 1000 coins (0.3) beats lacking 40 of 50 diamonds (0.8).
  double missing = 2;
  for (const DamageBuy& b : buys) {
    const double m =
        static_cast<double>(b.price - stock[b.diamonds]) / static_cast<double>(b.price);
    if (m < missing) {
      missing = m;
      pick = b;
    }
  }
  return pick;
}

}  // namespace bestbuy
}  // namespace qb::game
