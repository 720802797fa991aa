/*
 * Flies one shot and keeps its visuals in step with the distance covered. awake collects the child
 * visuals, start fixes the scatter and the starting point, and fixedUpdate moves the body and
 * resizes head and streaks from the distance flown. The first contact sets collided and zeroes
 * speed, which ends the flight in fixedUpdate, and then starts the routine that shrinks and
 * destroys the object.
 */
#include "game/battle/ProjectileMoveScript.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/AutoDestroy.h"

namespace qb::game {
using namespace qb::engine;

void ProjectileMoveScript::awake() {
  trails.clear();
  for (auto& c : gameObject().children()) {
    if (c->name() == "trail") trails.emplace_back(c.get());
    if (c->name() == "head") head_ = c.get();
    // The full scale is recorded here because placeVisuals overwrites the streak's scale from then
    // on.
    if (c->name() == "streak") streaks_.push_back({c.get(), c->transform().localScale()});
  }
}

void ProjectileMoveScript::start() {
  rb = getComponent<Rigidbody>();
  from_ = transform().position();
  trailsOn_ = false;
  for (auto& t : trails)
    if (t) t->setActive(false);
  // Gives the streaks zero length and the head its smallest size before any flight.
  placeVisuals(0);
  if (accuracy != 100) {
    // From here accuracy holds the scatter amount, not the percentage: 80 becomes (1 - 0.8) / 5 =
    // 0.04, so the y and z offsets each lie within 0.04 either way. At exactly 100 the whole block
    // is skipped and the shot flies straight.
    float a = scatterOf(accuracy);
    accuracy = a;
    float r1 = Random::Range(-a, a);
    int s1 = Random::Range(0, 2);
    float r2 = Random::Range(-a, a);
    int s2 = Random::Range(0, 2);
    offset = glm::vec3(0, s1 == 1 ? r1 : -r1, s2 == 1 ? r2 : -r2);
  }
  // Flashes, trails and sparks are for a viewer only; a scene nobody views skips them.
  if (GameObject* tpl = muzzleTemplate.get(); tpl && gameObject().engine().sceneViewed()) {
    glm::vec3 pos = transform().position();
    GameObject& fx = Engine::current().instantiate(*tpl, pos, glm::quat(1, 0, 0, 0));
    fx.transform().setLocalScale(glm::vec3(0.2f));
    fx.transform().lookAt(pos + transform().forward() + offset);
    ParticleSystem* ps = AutoDestroy::effectSystem(fx);
    AutoDestroy::after(fx, ps ? ps->duration : 0.0f);
  }
  if (shotSFX)
    if (auto* src = getComponent<AudioSource>()) src->playOneShot(shotSFX);
}

void ProjectileMoveScript::fixedUpdate() {
  Rigidbody* body = rb.get();
  if (speed == 0 || !body) return;
  // At speed 60 and a physics step of 0.02 s an unscattered shot advances 1.2 units.
  glm::vec3 step = (transform().forward() + offset) * (speed * Time::fixedDeltaTime());
  body->movePosition(transform().position() + step);
  const float flown = glm::length(transform().position() - from_);
  placeVisuals(flown);
  if (!trailsOn_ && flown >= kTrailClearance && gameObject().engine().sceneViewed()) {
    trailsOn_ = true;
    for (auto& t : trails)
      if (t) t->setActive(true);
  }
}

void ProjectileMoveScript::onCollisionEnter(const Collision& c) {
  GameObject* other = c.gameObject.get();
  // Later contacts are ignored, so one shot gives one hit sound and one effect.
  if (collided || (other && other->compareTag("Bullet"))) return;
  collided = true;
  if (hitSFX)
    if (auto* src = getComponent<AudioSource>()) src->playOneShot(hitSFX);
  // A trail not yet started goes with the shot.
  if (trailsOn_)
    for (auto& t : trails)
      if (t) AutoDestroy::fadeTrail(*t);
  trails.clear();
  speed = 0;
  if (Rigidbody* body = rb.get()) body->isKinematic = true;
  glm::vec3 point = transform().position();
  glm::quat rot(1, 0, 0, 0);
  // With a contact, the effect sits on the contact point with its up axis along the surface
  // normal; without one it appears unrotated at the shot. A near-zero normal is skipped, since it
  // cannot be normalized.
  if (!c.contacts.empty()) {
    point = c.contacts[0].point;
    glm::vec3 n = c.contacts[0].normal;
    if (glm::length(n) > 1e-6f) rot = glm::rotation(glm::vec3(0, 1, 0), glm::normalize(n));
  }
  bool airWall = other && other->compareTag("AirWall");
  if (!airWall && hitTemplate && gameObject().engine().sceneViewed()) {
    GameObject& fx = Engine::current().instantiate(*hitTemplate, point, rot);
    fx.transform().setLocalScale(glm::vec3(0.2f));
    ParticleSystem* ps = AutoDestroy::effectSystem(fx);
    AutoDestroy::after(fx, ps ? ps->duration : 0.0f);
  }
  startRoutine(DestroyParticle(0));
}

void ProjectileMoveScript::placeVisuals(float flown) {
  // After 16 units the head's scale is 2; it stays at 0.25 up to 2 units and at 4 from 32 units
  // on.
  if (GameObject* h = head_.get())
    h->transform().setLocalScale(glm::vec3(glm::clamp(flown * kHeadGrowth, kHeadMin, kHeadMax)));
  const float unit = transform().localScale().z;  // local units to world
  for (Streak& s : streaks_) {
    GameObject* o = s.obj.get();
    if (!o) continue;
    const float full = s.scale.z * unit;
    const float k = full > 0 ? glm::clamp(flown / full, 0.0f, 1.0f) : 1.0f;
    o->transform().setLocalScale({s.scale.x, s.scale.y, s.scale.z * k});
    // Moving the streak back by half its current length keeps the front end of a unit-long mesh at
    // the shot's origin while the tail grows. A full length of 4 at k = 0.25 is 1 long and centred
    // at -0.5.
    o->transform().setLocalPosition({0, 0, -s.scale.z * k / 2});
  }
}

Routine ProjectileMoveScript::DestroyParticle(float waitTime) {
  return AutoDestroy::shrinkThenDestroy(gameObject(), waitTime);
}

}  // namespace qb::game
