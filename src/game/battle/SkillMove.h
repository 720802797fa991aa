#pragma once
// One homing strike of the area strike: chases its monster every physics step and removes
// itself on its first contact, or when its monster is gone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace qb::engine {
class Rigidbody;
}

namespace qb::game {

class SkillMove : public engine::ComponentOf<SkillMove> {
 public:
  std::vector<engine::Ref<engine::GameObject>> trails;
  float speed = 25;
  engine::Ref<engine::Rigidbody> rb;
  bool collided = false;
  int ad = 100;
  engine::Ref<engine::GameObject> target;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& c) override;
  engine::Routine DestroyParticle(float waitTime);
};

}  // namespace qb::game
