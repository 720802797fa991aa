#pragma once
// The gift tower.
#include <cstdint>

#include "game/state/MaskedInt.h"

namespace qb::game {

struct GiftTa {
  int32_t unLock = 0;
  MaskedInt Level{0, 1};
  int32_t startTime = 0;  // game seconds at which the free gift was last taken
  int32_t moneyTimes = 0;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("unLock", s.unLock);
    v("level", "levelKey", s.Level);
    v("startTime", s.startTime);
    v("moneyTimes", s.moneyTimes);
  }
  bool operator==(const GiftTa&) const = default;
};

}  // namespace qb::game
