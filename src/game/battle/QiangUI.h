#pragma once
// The five-element wall panel. In battle only its bonus functions matter: the wall level of
// the current weapon's element raises its attack and fire rate. The panel itself is built by
// the progression screens.
#include "engine/core/Component.h"
#include "game/state/EconomySources.h"

namespace qb::game {

class QiangUI : public engine::ComponentOf<QiangUI>, public WallBonus {
 public:
  QiangUI();

  float calaWx_ad(int level) const override { return static_cast<float>(level) / 50.0f; }
  float calaWx_as(int level) const override { return static_cast<float>(level) / 100.0f; }
  float calaWx_money(int level) const { return static_cast<float>(level) / 33.0f; }
};

}  // namespace qb::game
