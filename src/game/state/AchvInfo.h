#pragma once
// Progress of one achievement.
#include <cstdint>

#include "game/state/MaskedInt.h"

namespace qb::game {

// The achievement ids, named after their language keys ("achv_killCount", ...).
struct AchvId {
  static constexpr int32_t kKillCount = 0;        // a monster dies
  static constexpr int32_t kPassCount = 1;        // a normal fight is won
  static constexpr int32_t kFireCount = 2;        // a projectile is fired
  static constexpr int32_t kWqUpCount = 3;        // a weapon is bought or levelled up
  static constexpr int32_t kQiangCount = 4;       // a wall element is upgraded
  static constexpr int32_t kPlantCount = 5;       // a plant is sown
  static constexpr int32_t kWjPassWaveCount = 6;  // an endless run reaches its next wave
  static constexpr int32_t kGetMoneyCount = 7;    // by the money gained
  static constexpr int32_t kGetDiamondCount = 8;  // by the diamonds gained
  static constexpr int32_t kWatchCount = 9;       // a rewarded advertisement is watched
  static constexpr int32_t kCount = 10;
};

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
