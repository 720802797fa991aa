#pragma once
// One owned weapon. A weapon counts as owned when its record exists.
#include <cstdint>

#include "game/state/MaskedInt.h"

namespace qb::game {

struct WqInfo {
  int32_t id = 0;
  int32_t unLock = 0;
  MaskedInt Level{0, 1};  // a new record reads 1
  int32_t equip = 0;      // 1 = the equipped main weapon

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("id", s.id);
    v("unLock", s.unLock);
    v("level", "levelKey", s.Level);
    v("equip", s.equip);
  }
  bool operator==(const WqInfo&) const = default;
};

}  // namespace qb::game
