#pragma once
// The plant tower and the growing plants.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/state/MaskedInt.h"
#include "game/state/Plant.h"

namespace qb::game {

struct PlantTa {
  int32_t unLock = 0;
  MaskedInt Level{0, 1};
  std::optional<std::vector<Plant>> list;  // absent in a new game
  MaskedInt MaxCount;                      // growing slots bought

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("unLock", s.unLock);
    v("level", "levelKey", s.Level);
    v("list", s.list);
    v("maxCount", "maxCountKey", s.MaxCount);
  }
  bool operator==(const PlantTa&) const = default;
};

}  // namespace qb::game
