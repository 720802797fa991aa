#pragma once
#include <cstdint>

namespace qb::game {

// What a price is paid in. The values are 7 and 11, not 0 and 1.
enum class CostType : int32_t {
  Money = 7,
  Diamond = 11,
};

}  // namespace qb::game
