#pragma once
// The main city's record.
#include <cstdint>

#include "game/state/MaskedInt.h"
#include "game/state/Saturating.h"

namespace qb::game {

struct MainTa {
  MaskedInt Level;  // city level

  // The stored keys, in this order; the one list that writes and reads the record.
  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("level", "levelKey", s.Level);
  }
  bool operator==(const MainTa&) const = default;
};

// The base's hit points at the start of a fight, for a city level: what a city upgrade buys.
constexpr int baseHpAt(int cityLevel) { return sat::add(cityLevel, 10); }

}  // namespace qb::game
