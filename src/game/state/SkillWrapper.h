#pragma once
// One active skill effect, held in GameData::SkillWrappers.
#include <cstdint>

#include "game/state/MaskedInt.h"

namespace qb::game {

// The four skills by id, which is also their button's place on the skill bar.
struct SkillId {
  static constexpr int32_t kDamage = 0;     // raises the final attack per stack
  static constexpr int32_t kFireRate = 1;   // shortens the shot interval per stack
  static constexpr int32_t kKillMoney = 2;  // raises the money a kill pays per stack
  static constexpr int32_t kStrike = 3;     // a homing strike at every live monster
  static constexpr int32_t kCount = 4;
};

struct SkillWrapper {
  int32_t id = 0;         // a SkillId
  MaskedInt Count{1, 0};  // stacks; 1 when created
};

}  // namespace qb::game
