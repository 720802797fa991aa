#pragma once
// What the final-value rules need from the battle, plugged into GameData by the weapon
// controller and the wall panel next to their registry fields (GameData::plugMainWeapon,
// GameData::plugWallBonus).
#include "game/state/WqDef.h"

namespace qb::game {

// The current main weapon (WqController::curZwq); null when there is none.
class MainWeaponSource {
 public:
  virtual ~MainWeaponSource() = default;
  virtual const WqDef* currentMainWeapon() const = 0;
};

// The wall's bonus fractions for an element level (QiangUI).
class WallBonus {
 public:
  virtual ~WallBonus() = default;
  virtual float calaWx_ad(int level) const = 0;
  virtual float calaWx_as(int level) const = 0;
};

}  // namespace qb::game
