/*
 * Runs an effect's particles from birth to death, held either as full particles or, in an unviewed
 * scene, as bare lives. A simulate() step first settles which store is in use, then ages and drops
 * what it holds, and emits last, so a new particle starts at age 0 and is not moved by that step.
 * Bursts and the steady rate both go through emit(), which applies the cap. Every system draws
 * from one shared generator, so the order in which systems emit decides what each one gets.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace qb::engine {
namespace {
constexpr float kGravity = -9.81f;

// Effects draw from their own generator so that adding one never shifts the game's draws.
Random& particleRandom() {
  static Random r(0x9a27c1e5u);
  return r;
}

// Accepts a range given backwards. Equal ends take nothing from the generator, so making a fixed
// value a range shifts every later draw.
float draw(const MinMaxCurve& c) {
  return c.min == c.max ? c.min : particleRandom().range(std::min(c.min, c.max), c.largest());
}
}  // namespace

void ParticleSystem::seedEffects(uint64_t seed) { particleRandom().setSeed(seed); }

bool ParticleSystem::viewed() const { return gameObject().engine().sceneViewed(); }

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

// Particles already out stay; only the clock and the fractional emission restart.
void ParticleSystem::play() {
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  fireBursts(-1.0f, 0.0f);  // bursts at time 0 come out at once
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) clear();
}

const std::vector<Particle>& ParticleSystem::particles() const {
  if (lifeStore_) {
    particles_.clear();
    for (const Life& l : lives_) {
      Particle p;
      p.age = l.age;
      p.lifetime = l.lifetime;
      p.size = l.size;
      p.startColor = p.color = startColor;
      particles_.push_back(p);
    }
  }
  return particles_;
}

void ParticleSystem::keepFor(bool seen) {
  if (lifeStore_ == !seen) return;
  if (seen) {
    // Rebuilds particles_ from lives_, which works only while lifeStore_ is still true, so the
    // flag changes last. Rebuilt particles have zero position and velocity.
    particles();
    lives_.clear();
  } else {
    for (const Particle& p : particles_) lives_.push_back({p.age, p.lifetime, p.size});
    particles_.clear();
  }
  lifeStore_ = !seen;
}

void ParticleSystem::emit(int count) {
  keepFor(viewed());
  for (int i = 0; i < count; ++i) {
    const size_t n = lifeStore_ ? lives_.size() : particles_.size();
    if (static_cast<int>(n) >= maxParticles) break;
    emitOne();
  }
}

// Excludes from and includes to, so consecutive steps do not fire a burst twice; a burst at time 0
// needs a negative from.
void ParticleSystem::fireBursts(float from, float to) {
  for (auto& b : bursts)
    if (b.time > from && b.time <= to) emit(b.count);
}

void ParticleSystem::emitOne() {
  Random& rnd = particleRandom();
  if (!viewed()) {
    // The same draws in the same order as below, so effects seen later come out the same.
    if (shape == Shape::Cone) {
      rnd.range(0.0f, glm::two_pi<float>());
      rnd.value();
    } else {
      rnd.range(-1.0f, 1.0f);
      rnd.range(0.0f, glm::two_pi<float>());
      rnd.value();
    }
    const float lifetime = std::max(draw(startLifetime), 1e-4f);
    const float size = draw(startSize);
    draw(startSpeed);
    lives_.push_back({0, lifetime, size});
    return;
  }
  glm::vec3 pos(0), dir(0, 0, 1);
  if (shape == Shape::Cone) {
    const float a = rnd.range(0.0f, glm::two_pi<float>());
    // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the area.
    const float u = std::sqrt(rnd.value());
    const glm::vec3 radial(std::cos(a), std::sin(a), 0);
    pos = radial * (u * shapeRadius);
    // Particles from the rim lean out the most, as from the mouth of a cone.
    const float tilt = glm::radians(shapeAngle) * u;
    dir = glm::vec3(0, 0, std::cos(tilt)) + radial * std::sin(tilt);
  } else {
    const float z = rnd.range(-1.0f, 1.0f);
    const float a = rnd.range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    dir = {r * std::cos(a), r * std::sin(a), z};
    // Volume grows with the cube of the radius, so the cube root fills the ball evenly.
    pos = dir * (std::cbrt(rnd.value()) * shapeRadius);
  }
  Particle p;
  p.lifetime = std::max(draw(startLifetime), 1e-4f);
  p.size = draw(startSize);
  p.startColor = p.color = startColor;
  p.velocity = dir * draw(startSpeed);
  p.position = pos;
  // World particles take the transform once, at birth, and later moves of the object leave them
  // behind; local ones take it at each worldPosition() call.
  if (simulationSpace == Space::World) {
    const Transform& t = transform();
    p.position = t.position() + t.rotation() * pos;
    p.velocity = t.rotation() * p.velocity;
  }
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  keepFor(viewed());
  if (lifeStore_) {
    // One pass ages and drops: a crowd's effects hold thousands of particles.
    auto out = lives_.begin();
    for (Life& l : lives_) {
      l.age += dt;
      if (!(l.age >= l.lifetime)) *out++ = l;
    }
    lives_.erase(out, lives_.end());
  } else {
    glm::vec3 g(0, kGravity * gravityModifier, 0);
    // Local velocities turn with the object, so gravity is turned the opposite way to keep pulling
    // down in the world.
    if (simulationSpace == Space::Local) g = glm::inverse(transform().rotation()) * g;
    for (auto& p : particles_) {
      p.age += dt;
      p.velocity += g * dt;
      p.position += p.velocity * dt;
      if (colorOverLifetime)
        p.color =
            p.startColor * glm::mix(glm::vec4(1), endColor, std::min(p.age / p.lifetime, 1.0f));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  if (!playing_) return;

  const float prev = time_;
  float end = time_ + dt;
  float emitting = dt;
  if (end >= duration) {
    if (looping && duration > 0) {
      // With duration 5, a step of 0.2 from 4.9 fires bursts in (4.9, 5], wraps to 0.1, then fires
      // those from 0 through 0.1.
      fireBursts(prev, duration);
      end = std::fmod(end, duration);
      fireBursts(-1.0f, end);
    } else {
      // Only the part of the step before the end emits: 0.1 of a 0.2 step from 4.9 when duration
      // is 5.
      emitting = std::max(0.0f, duration - prev);
      fireBursts(prev, duration);
      end = duration;
      playing_ = false;
    }
  } else {
    fireBursts(prev, end);
  }
  time_ = end;
  emitDebt_ += rateOverTime * emitting;
  // Whole particles come out and the fraction carries over: at rate 10 and steps of 0.016, the
  // seventh step reaches 1.12, emits one and keeps 0.12.
  const int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  emit(n);
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
  if (simulationSpace == Space::World) return p.position;
  const Transform& t = transform();
  return t.position() + t.rotation() * p.position;
}

}  // namespace qb::engine
