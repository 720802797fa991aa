#pragma once
// The flying object of one shot: scatters by its accuracy, flashes at the muzzle, flies
// straight every physics step, and on its first contact with anything that is not another
// projectile stops, lets its trails fade, shows a hit effect (not on invisible walls) and goes.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/state/BattleTypes.h"
#include "game/state/MaskedInt.h"

namespace qb::engine {
class Rigidbody;
}

namespace qb::game {

class ProjectileMoveScript : public engine::ComponentOf<ProjectileMoveScript> {
 public:
  float speed = 60;
  float accuracy = 100;
  float fireRate = 0;
  engine::Ref<engine::GameObject> muzzleTemplate;
  engine::Ref<engine::GameObject> hitTemplate;
  engine::AudioClipPtr shotSFX;
  engine::AudioClipPtr hitSFX;
  std::vector<engine::Ref<engine::GameObject>> trails;
  float speedRandomness = 0;
  glm::vec3 offset{0};
  bool collided = false;
  engine::Ref<engine::Rigidbody> rb;
  MaskedInt Ad;
  WxType wx = WxType::Metal;
  WqType1 wqType1 = WqType1::主;
  WqType2 wqType2 = WqType2::枪;

  // Scatter amount of an accuracy in percent: 0 for 100, 0.2 for 0.
  static float scatterOf(float accuracyPercent) { return (1 - accuracyPercent / 100) / 5; }
  // The trails start once the shot is this far from its muzzle: nearer the eye their sparks
  // would draw as a thick white band from the gun to the corner of the screen.
  static constexpr float kTrailClearance = 6.0f;
  // The child "head", if any, grows with the distance flown by this much per unit, between the
  // bounds, so it keeps about one size on the screen. Children named "streak" grow from nothing
  // to their full length over as much flight: a streak at full length from the first frame
  // reached back past the muzzle to the eye and drew a thick white band from the gun to the
  // corner of the screen.
  static constexpr float kHeadGrowth = 1.0f / 8.0f, kHeadMin = 0.25f, kHeadMax = 4.0f;
  bool trailsShown() const { return trailsOn_; }

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& c) override;
  engine::Routine DestroyParticle(float waitTime);

 private:
  glm::vec3 from_{0};
  engine::Ref<engine::GameObject> head_;
  // The streaks behind the head, with their full length (local units) and width.
  struct Streak {
    engine::Ref<engine::GameObject> obj;
    glm::vec3 scale{1};
  };
  std::vector<Streak> streaks_;
  void placeVisuals(float flown);
  bool trailsOn_ = false;
};

}  // namespace qb::game
