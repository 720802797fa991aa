#pragma once
// The weapon shop tower and the owned weapons.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/state/MaskedInt.h"
#include "game/state/WqInfo.h"

namespace qb::game {

struct WqTa {
  int32_t unLock = 0;
  std::optional<std::vector<WqInfo>> wqList;  // a new game holds the starting weapon

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("unLock", s.unLock);
    v("wqList", s.wqList);
  }
  bool operator==(const WqTa&) const = default;
};

}  // namespace qb::game
