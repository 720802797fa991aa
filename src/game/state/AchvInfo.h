#pragma once
// Progress of one achievement.
#include <cstdint>

#include "game/state/MaskedInt.h"

namespace qb::game {

struct AchvInfo {
  int32_t id = 0;
  MaskedInt Count;  // progress, raised by GameData::addAchvById
  MaskedInt Level;  // reward stages already claimed

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("id", s.id);
    v("count", "countKey", s.Count);
    v("level", "levelKey", s.Level);
  }
  bool operator==(const AchvInfo&) const = default;
};

}  // namespace qb::game
