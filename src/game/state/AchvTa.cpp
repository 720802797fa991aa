/*
 * Finds an achievement's record by id or appends one; a later append can invalidate the returned
 * reference.
 */
#include "game/state/AchvTa.h"

namespace qb::game {

AchvInfo& AchvTa::getAchvInfoById(int32_t id) {
  auto& l = list ? *list : list.emplace();
  for (auto& a : l)
    if (a.id == id) return a;
  AchvInfo& a = l.emplace_back();
  a.id = id;
  a.Count.setEqual();
  a.Level.setEqual();
  return a;
}

}  // namespace qb::game
