#pragma once
// Marker of an inert shot: it neither moves nor hurts.
#include "engine/core/Component.h"

namespace qb::game {

class Bullet : public engine::ComponentOf<Bullet> {
 public:
  void Init() {}
  void update() override {}
  void onCollisionEnter(const engine::Collision&) override {}
};

}  // namespace qb::game
