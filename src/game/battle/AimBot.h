#pragma once
// The autoplay's player: picks a monster, and moves the crosshair toward it only by pushing the
// joystick, as a thumb would; uses skills when it sees a crowd. aimQuality runs from 0 (slow,
// shaky, easily distracted) to 1 (quick and steady).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace qb::engine {
class Joystick;
class Camera;
}  // namespace qb::engine

namespace qb::game {

class Monster;
class Skill;

class AimBot : public engine::ComponentOf<AimBot> {
 public:
  float aimQuality = 0.5f;
  bool useSkills = true;
  engine::Ref<engine::Joystick> joystick;
  std::vector<engine::Ref<Skill>> skills;  // by skill id
  uint64_t seed = 1;

  void start() override;
  void update() override;

  // The deflection that moves the crosshair from `from` toward `to` (screen pixels) over the
  // bot's reaction time: inside the unit circle.
  glm::vec2 deflection(const glm::vec2& from, const glm::vec2& to) const;
  Monster* target() const { return target_.get(); }
  int skillUses() const { return skillUses_; }

 private:
  void pickTarget();
  void trySkills();
  engine::Random rng_;
  engine::Ref<Monster> target_;
  float retargetIn_ = 0;
  float jitterIn_ = 0;
  float skillCheckIn_ = 0;
  glm::vec3 jitter_{0};
  int skillUses_ = 0;
};

}  // namespace qb::game
