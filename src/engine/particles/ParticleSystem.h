#pragma once
// A CPU particle system. While playing it emits at rateOverTime and fires its bursts at their
// times in each cycle of `duration` seconds (looping restarts the cycle, otherwise emission
// ends with it). Particles live their start lifetime whether or not the system still emits,
// and move every update() by game time. The renderer draws particles() as camera-facing
// billboards at worldPosition(p) with p.size and p.color. In an engine whose scene nobody
// views, particles only age: they keep their lifetime and size (in a store of their own,
// read back through particles()), and the effects' generator makes the same draws, but
// position, velocity and colour are left alone.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace qb::engine {

// A value drawn uniformly from [min, max] for each new particle.
struct MinMaxCurve {
  float min = 0, max = 0;
  MinMaxCurve() = default;
  MinMaxCurve(float v) : min(v), max(v) {}
  MinMaxCurve(float lo, float hi) : min(lo), max(hi) {}
  float largest() const { return min > max ? min : max; }
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 0;
};

struct Particle {
  glm::vec3 position{0};  // in the simulation space
  glm::vec3 velocity{0};
  float size = 1;
  glm::vec4 color{1};
  glm::vec4 startColor{1};
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  enum class Shape { Cone, Sphere };
  enum class Space { Local, World };

  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  MinMaxCurve startLifetime{5.0f};
  MinMaxCurve startSpeed{5.0f};
  MinMaxCurve startSize{1.0f};
  glm::vec4 startColor{1};
  // Colour over the particle's life: startColor times a blend from white to endColor.
  bool colorOverLifetime = false;
  glm::vec4 endColor{1, 1, 1, 0};
  float gravityModifier = 0;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // Cone: from a disc of shapeRadius, within shapeAngle degrees of the local +Z (forward).
  // Sphere: from inside a ball of shapeRadius, outward in every direction.
  Shape shape = Shape::Cone;
  float shapeAngle = 25.0f;
  float shapeRadius = 1.0f;
  Space simulationSpace = Space::Local;
  int maxParticles = 1000;

  // The longest a particle can live: how long after emission stops the system can be seen.
  float maxStartLifetime() const { return startLifetime.largest(); }

  void play();
  // Stops emission; particles already out finish their lives unless cleared.
  void stop(bool clearParticles = false);
  void clear() {
    particles_.clear();
    lives_.clear();
  }
  void emit(int count);
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty() || !lives_.empty(); }
  float time() const { return time_; }

  // Unviewed, the particles are made up from their lives here, in the order they came.
  const std::vector<Particle>& particles() const;
  glm::vec3 worldPosition(const Particle& p) const;

  // Advances by dt seconds (update() does this with the frame's delta time).
  void simulate(float dt);

  // Restarts the generator every effect draws from, so a run of effects can be replayed.
  static void seedEffects(uint64_t seed);

  void onEnable() override;
  void update() override;

 private:
  void fireBursts(float from, float to);
  void emitOne();
  bool viewed() const;
  // Moves the particles to the store the scene's viewing asks for.
  void keepFor(bool viewed);

  // A particle of a scene nobody views: only what decides its life, a sixth of a particle's
  // memory to walk each frame.
  struct Life {
    float age, lifetime, size;
  };
  mutable std::vector<Particle> particles_;
  std::vector<Life> lives_;
  bool lifeStore_ = false;  // lives_ holds the particles
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
};

}  // namespace qb::engine
