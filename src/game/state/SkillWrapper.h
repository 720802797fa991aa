#pragma once
// One active skill effect, held in GameData::SkillWrappers.
#include <cstdint>

#include "game/state/MaskedInt.h"

namespace qb::game {

struct SkillWrapper {
  int32_t id = 0;         // skill id 0..3
  MaskedInt Count{1, 0};  // stacks; 1 when created
};

}  // namespace qb::game
