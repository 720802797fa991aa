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

// The element's colour, 0xRRGGBB: the wall's tab and every element mark of a weapon share it.
constexpr uint32_t wxColor(WxType wx) {
  switch (wx) {
    case WxType::Metal:
      return 0xC9CED6;
    case WxType::Wood:
      return 0x5DBB63;
    case WxType::Water:
      return 0x3FA7F5;
    case WxType::Fire:
      return 0xFF6A3D;
    case WxType::Earth:
      return 0xC49A6C;
  }
  return 0xFFFFFF;
}

}  // namespace qb::game
