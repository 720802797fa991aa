#pragma once
// Removes its object once its time has run out: effects timed by their particle systems.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace qb::engine {
class GameObject;
class ParticleSystem;
}  // namespace qb::engine

namespace qb::game {

class AutoDestroy : public engine::ComponentOf<AutoDestroy> {
 public:
  float remaining = 0;
  void update() override;

  // The particle system of an effect: on its object, else on its first child.
  static engine::ParticleSystem* effectSystem(engine::GameObject& fx);
  // Destroys fx after `seconds` (at once for 0 or less).
  static void after(engine::GameObject& fx, float seconds);
  // Lets a trail finish: detach it, stop its emission and remove it when the last particle
  // has faded.
  static void fadeTrail(engine::GameObject& trail);
  // A spent shot or strike: its first child and that child's parts shrink away in steps of 0.1
  // every 0.01 s (skipped for a wait of 0), then the object goes after waitTime.
  static engine::Routine shrinkThenDestroy(engine::GameObject& self, float waitTime);
};

}  // namespace qb::game
