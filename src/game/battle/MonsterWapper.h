#pragma once
// One wave entry: which monster, how many, how far apart in time.
#include "engine/core/Object.h"

namespace qb::game {

class Monster;

struct MonsterWapper {
  engine::Ref<Monster> monster;
  float interval = 1;
  int count = 0;
};

}  // namespace qb::game
