#pragma once
#include <cstdint>

namespace qb::game {

// The five elements; a weapon's element picks the wall level that strengthens it.
enum class WxType : int32_t {
  Metal = 0,
  Wood = 1,
  Water = 2,
  Fire = 3,
  Earth = 4,
};

}  // namespace qb::game
