/*
 * Steers a homing strike at its target's current position on each physics step. Contact sets
 * collided and zeroes speed, which ends the steering, and AutoDestroy then fades the trails and
 * shrinks the object away.
 */
#include "game/battle/SkillMove.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/AutoDestroy.h"

namespace qb::game {
using namespace qb::engine;

void SkillMove::awake() {
  trails.clear();
  for (auto& c : gameObject().children())
    if (c->name() == "trail") trails.emplace_back(c.get());
}

void SkillMove::start() { rb = getComponent<Rigidbody>(); }

void SkillMove::fixedUpdate() {
  Rigidbody* body = rb.get();
  if (speed == 0 || !body) return;
  GameObject* t = target.get();
  if (!t) {
    Log::info("no target");
    speed = 0;
    destroy(gameObject());
    return;
  }
  glm::vec3 to = t->transform().position();
  // At nearly zero distance there is no direction to look in, so the old facing is kept.
  if (glm::length(to - transform().position()) > 1e-5f) transform().lookAt(to);
  body->movePosition(transform().position() +
                     transform().forward() * (speed * Time::fixedDeltaTime()));
}

void SkillMove::onCollisionEnter(const Collision& c) {
  GameObject* other = c.gameObject.get();
  // Objects tagged Bullet do not stop the strike, and collided lets only the first other contact
  // start the removal.
  if (collided || (other && other->compareTag("Bullet"))) return;
  collided = true;
  for (auto& t : trails)
    if (t) AutoDestroy::fadeTrail(*t);
  trails.clear();
  speed = 0;
  if (Rigidbody* body = rb.get()) body->isKinematic = true;
  startRoutine(DestroyParticle(0));
}

Routine SkillMove::DestroyParticle(float waitTime) {
  return AutoDestroy::shrinkThenDestroy(gameObject(), waitTime);
}

}  // namespace qb::game
