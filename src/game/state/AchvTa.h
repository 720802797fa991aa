#pragma once
// The achievement tower and the achievement progress.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/state/AchvInfo.h"
#include "game/state/MaskedInt.h"

namespace qb::game {

struct AchvTa {
  int32_t unLock = 0;
  std::optional<std::vector<AchvInfo>> list;  // absent until the first lookup

  // The record of an achievement id: the first with that id; an absent list is created empty
  // and a missing record is appended with Count 0 and Level 0 (equal fields).
  AchvInfo& getAchvInfoById(int32_t id);

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("unLock", s.unLock);
    v("list", s.list);
  }
  bool operator==(const AchvTa&) const = default;
};

}  // namespace qb::game
