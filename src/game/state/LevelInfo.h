#pragma once
// Progress of one level.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/state/DateTime.h"
#include "game/state/MaskedInt.h"

namespace qb::game {

struct LevelInfo {
  int32_t level = 0;   // 0-based index in the level list
  int32_t unLock = 0;  // 0 locked, 1..5 difficulty stages open, 6 all five won
  int32_t tzTimes = 0;
  DateTime lastSdTime;  // memory only: not part of the stored text
  MaskedInt Score1;
  MaskedInt Score2;
  MaskedInt Score3;
  MaskedInt Score4;
  MaskedInt Score5;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("level", s.level);
    v("unLock", s.unLock);
    v("tzTimes", s.tzTimes);
    v("score1", "score1Key", s.Score1);
    v("score2", "score2Key", s.Score2);
    v("score3", "score3Key", s.Score3);
    v("score4", "score4Key", s.Score4);
    v("score5", "score5Key", s.Score5);
  }
  bool operator==(const LevelInfo&) const = default;
};

}  // namespace qb::game
