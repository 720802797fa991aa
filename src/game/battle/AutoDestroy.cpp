/*
 * Gives objects a limited life: a helper attaches or reuses a countdown, update lowers it each
 * frame, and the object is destroyed once it reaches zero. Trails go through the same countdown
 * after being detached, while spent shots run a shrinking routine that needs no component.
 */
#include "game/battle/AutoDestroy.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"

namespace qb::game {
using namespace qb::engine;

void AutoDestroy::update() {
  remaining -= Time::deltaTime();
  if (remaining <= 0) {
    setEnabled(false);
    destroy(gameObject());
  }
}

ParticleSystem* AutoDestroy::effectSystem(GameObject& fx) {
  if (auto* ps = fx.getComponent<ParticleSystem>()) return ps;
  GameObject* c = fx.child(0);
  return c ? c->getComponent<ParticleSystem>() : nullptr;
}

void AutoDestroy::after(GameObject& fx, float seconds) {
  if (seconds <= 0) {
    destroy(fx);
    return;
  }
  // An existing countdown is reused, so a second call restarts the time instead of adding a rival
  // timer.
  AutoDestroy* a = fx.getComponent<AutoDestroy>();
  if (!a) a = &fx.addComponent<AutoDestroy>();
  a->remaining = seconds;
  a->setEnabled(true);
}

void AutoDestroy::fadeTrail(GameObject& trail) {
  trail.setParent(nullptr, true);
  ParticleSystem* ps = trail.getComponent<ParticleSystem>();
  if (!ps) return;
  ps->stop();
  // The last particle may be born at the very end of the duration: 1 s of emission plus 0.5 s of
  // life keeps the trail for 1.5 s.
  after(trail, ps->duration + ps->maxStartLifetime());
}

Routine AutoDestroy::shrinkThenDestroy(GameObject& self, float waitTime) {
  if (self.childCount() == 0 || waitTime == 0) {
    co_await wait(waitTime);
    destroy(self);
    co_return;
  }
  Transform& first = self.child(0)->transform();
  std::vector<Transform*> inner;
  for (auto& c : self.child(0)->children()) inner.push_back(&c->transform());
  while (first.localScale().x > 0) {
    first.setLocalScale(first.localScale() - glm::vec3(0.1f));
    for (Transform* t : inner) t->setLocalScale(t->localScale() - glm::vec3(0.1f));
    co_await wait(0.01);
  }
  co_await wait(waitTime);
  destroy(self);
}

}  // namespace qb::game
