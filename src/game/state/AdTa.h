/*
 * Holds the attack tower's unlock value and four masked levels, and names them for a visitor.
 */
#pragma once
// The attack tower.
#include <cstdint>

#include "game/state/MaskedInt.h"

namespace qb::game {

struct AdTa {
  int32_t unLock = 0;
  MaskedInt Level1{0, 1};
  MaskedInt Level2{0, 1};
  MaskedInt Level3{0, 1};
  MaskedInt Level4{0, 1};

  // Self is deduced, so one list serves const and mutable records.
  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("unLock", s.unLock);
    v("level1", "level1Key", s.Level1);
    v("level2", "level2Key", s.Level2);
    v("level3", "level3Key", s.Level3);
    v("level4", "level4Key", s.Level4);
  }
  bool operator==(const AdTa&) const = default;
};

}  // namespace qb::game
