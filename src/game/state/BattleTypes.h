#pragma once
// The slot and kind of weapons and projectiles (the element, WxType, is the state's), and the
// id of the endless level.
#include <cstdint>

#include "game/state/WxType.h"

namespace qb::game {

enum class WqType1 : int32_t { 主 = 0, 副 = 1, 导 = 2 };
enum class WqType2 : int32_t { 枪 = 0, 炮 = 1, 元素 = 2, 扰乱 = 3 };

// The endless level has this id; normal levels count from 1.
inline constexpr int kEndlessLevelId = 0;

}  // namespace qb::game
