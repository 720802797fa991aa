// The ranking of purchases by the damage they add per price.
#include <gtest/gtest.h>

#include "game/progression/BestBuy.h"

namespace qb::game {
namespace {

TEST(BestBuy, NextWeaponUpIsTheCheapestThatBeatsTheOneInHand) {
  struct Case {
    const char* what;
    std::vector<WeaponOffer> offers;
    double now;
    std::optional<size_t> pick;
  };
  const Case cases[] = {
      // The old rule's fault: a weapon three steps on brings more per price than the next.
      {"the next, not one further on", {{7240, 252}, {40000, 2039}, {2510, 134}}, 100, 2},
      {"a cheaper one no stronger is passed over", {{200, 49}, {400, 71}, {800, 95}}, 60, 1},
      {"equal to the one in hand is no step up", {{200, 60}, {800, 95}}, 60, 1},
      {"not sold (price 0) is never picked", {{0, 500}, {900, 120}}, 60, 1},
      {"none beats the one in hand", {{200, 49}, {400, 71}}, 80, std::nullopt},
      {"nothing left to buy", {}, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(nextWeaponUp(c.offers, c.now), c.pick);
  }
}

}  // namespace
}  // namespace qb::game
