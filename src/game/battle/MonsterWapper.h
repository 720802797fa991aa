#pragma once
// One wave entry: which monster, how many, how far apart in time.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Object.h"

namespace qb::game {

class Monster;

struct MonsterWapper {
  engine::Ref<Monster> monster;
  float interval = 1;
  int count = 0;
  // The wave's own weight on its kind's hit points, and its level's on the kill money; applied
  // as each monster comes, so the kinds' templates stay shared.
  float hpScale = 1;
  float moneyScale = 1;

  // A template's value under a weight: rounded to the nearest whole, within [lo, hi].
  static int scaled(int value, float scale, int lo, int hi) {
    return static_cast<int>(std::clamp<double>(std::round(value * double{scale}), lo, hi));
  }
};

}  // namespace qb::game
