#pragma once
// One growing plant; times are game seconds (GameData::date2Second).
#include <cstdint>

#include "game/state/MaskedInt.h"

namespace qb::game {

struct Plant {
  int32_t id = 0;  // plant kind 0..7
  int32_t startTime = 0;
  int32_t endTime = 0;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("id", s.id);
    v("startTime", s.startTime);
    v("endTime", s.endTime);
  }
  bool operator==(const Plant&) const = default;
};

}  // namespace qb::game
