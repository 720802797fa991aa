#pragma once
// The part of a weapon definition that the economy rules read (GameData::calaFinalAd and
// friends). The battle's weapon definition (Wq) derives from it and adds the rest of its
// fields; the masked Ad comes from content with key 0, so it reads as set.
#include <cstdint>

#include "game/state/MaskedInt.h"
#include "game/state/WxType.h"

namespace qb::game {

struct WqDef {
  int32_t id = 0;
  WxType wx = WxType::Metal;
  MaskedInt Ad;      // base attack per hit
  float As = 0;      // base seconds between shots
  float adRate = 0;  // attack growth per weapon level
  float asRate = 0;  // fire-rate growth per weapon level
};

}  // namespace qb::game
