#pragma once
// What a purchase would bring in a fight, and which purchase brings the most for its price.
// One ranking for whoever asks: the campaign player spends by it and the results point the
// player to its pick. A purchase is weighed by the damage per second it adds (skills aside)
// over its price: the equipped weapon's next level, its element's next wall level, and in each
// currency the next weapon up. Prices are those the shop and the wall panel charge, from the
// record at the moment of asking. Reads GameData; changes nothing.
#include <cstdint>
#include <optional>
#include <vector>

namespace qb::game {

class Wq;

// A weapon the player could buy: its price in one currency and its damage per second at
// level 1 with its element's wall.
struct WeaponOffer {
  int64_t price = 0;
  double dps = 0;
};
// The next weapon up: the cheapest offer (price above 0) that beats the damage per second in
// hand. One further on is not saved for: over the days of saving nothing is bought, and against
// the weapon in hand a weapon three steps on always looks the better deal.
std::optional<size_t> nextWeaponUp(const std::vector<WeaponOffer>& offers, double now);

struct DamageBuy {
  enum Kind { Level, Wall, Weapon } kind = Level;
  int id = 0;  // the weapon levelled or bought, or whose element's wall is raised
  bool diamonds = false;
  int64_t price = 0;
  double value = 0;              // damage per second gained per unit of price
  double before = 0, after = 0;  // damage per second in hand now and once bought
};

namespace bestbuy {

// Damage per second of a weapon at a weapon level and wall level, by the fight's rules: a
// magazine's shots at the final interval, then the reload, from each muzzle.
double dps(const Wq& w, int level, int wall);
// The shop's weapons, in its order.
std::vector<const Wq*> weapons();
const Wq* weapon(int id);
// The weapon's level when owned, else 0.
int levelOf(int id);
// Damage per second as owned now (level 0 when not owned), with its element's wall.
double dpsNow(const Wq& w);
// Every purchase that adds damage to the weapon in hand, in a fixed order (level, wall, then
// the next weapon up in money and in diamonds). wallOpen: the wall's tower is built and its
// panel can be reached.
std::vector<DamageBuy> damageBuys(bool wallOpen);
// Whether the wall's tower is built.
bool wallBuilt();
// The most damage per price in one currency among the buys priced at most `reach`.
std::optional<DamageBuy> best(const std::vector<DamageBuy>& buys, bool diamonds, int64_t reach);
// The buy to aim at next: of those the purse covers now, the most damage per price; when it
// covers none, the one it is nearest to (the smallest share of its price still missing).
std::optional<DamageBuy> nextGoal();

}  // namespace bestbuy
}  // namespace qb::game
