#pragma once
// The monster tower, which opens the endless mode, and the endless records.
#include <cstdint>

#include "game/state/MaskedInt.h"

namespace qb::game {

struct MonsterTa {
  int32_t unLock = 0;
  MaskedInt Level{0, 1};
  MaskedInt MaxKillCount;
  MaskedInt MaxWaveCount;
  MaskedInt Challenge;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("unLock", s.unLock);
    v("level", "levelKey", s.Level);
    v("maxKillCount", "maxKillCountKey", s.MaxKillCount);
    v("maxWaveCount", "maxWaveCountKey", s.MaxWaveCount);
    v("challenge", "challengeKey", s.Challenge);
  }
  bool operator==(const MonsterTa&) const = default;
};

}  // namespace qb::game
