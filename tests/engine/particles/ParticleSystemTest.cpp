#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"

using namespace qb::engine;

namespace {
ParticleSystem& makeSystem(Engine& e, bool playOnAwake = false) {
  auto& o = e.createObject("fx");
  auto& ps = o.addComponent<ParticleSystem>();
  ps.playOnAwake = playOnAwake;
  return ps;
}
}  // namespace

// A one-shot effect: a burst, emission for its duration, then it fades out over the longest
// lifetime; a timer of duration + maxStartLifetime outlives every particle.
TEST(ParticleSystem, OneShotEmitsForItsDurationAndDiesAfterTheLongestLifetime) {
  Engine e;
  auto& ps = makeSystem(e);
  ps.looping = false;
  ps.duration = 1.0f;
  ps.rateOverTime = 20;
  ps.bursts = {{0.0f, 10}, {0.5f, 5}};
  ps.startLifetime = {0.5f, 1.5f};
  EXPECT_FLOAT_EQ(ps.maxStartLifetime(), 1.5f);
  ps.play();
  EXPECT_EQ(ps.particles().size(), 10u);
  e.run(1.0, 0.05);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isAlive());
  e.run(ps.maxStartLifetime() + 0.05, 0.05);
  EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystem, RateBurstsAndLoopsEmitTheRightCounts) {
  struct Case {
    bool looping;
    float rate;
    int burst;
    float seconds;
    size_t expected;
  };
  const Case cases[] = {
      {false, 50, 0, 1.0f, 50},  // rate alone, whole duration
      {false, 50, 0, 3.0f, 50},  // nothing after the duration
      {true, 50, 0, 3.0f, 150},  // loops keep emitting
      {true, 0, 7, 2.5f, 21},    // a burst at 0 fires at play and at each new cycle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "looping " << c.looping << " rate " << c.rate);
    Engine e;
    auto& ps = makeSystem(e);
    ps.looping = c.looping;
    ps.duration = 1.0f;
    ps.rateOverTime = c.rate;
    if (c.burst) ps.bursts = {{0.0f, c.burst}};
    ps.startLifetime = 100.0f;
    ps.play();
    for (int i = 0; i < static_cast<int>(c.seconds * 50 + 0.5f); ++i) ps.simulate(0.02f);
    EXPECT_NEAR(static_cast<double>(ps.particles().size()), static_cast<double>(c.expected), 1);
  }
}

TEST(ParticleSystem, StopEndsEmissionAndCanClear) {
  Engine e;
  auto& ps = makeSystem(e, true);  // plays when enabled
  ps.startLifetime = 10.0f;
  EXPECT_TRUE(ps.isPlaying());
  ps.simulate(0.5f);
  const size_t n = ps.particles().size();
  EXPECT_GT(n, 0u);
  ps.stop();
  ps.simulate(1.0f);
  EXPECT_EQ(ps.particles().size(), n);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isAlive());
  ps.stop(true);
  EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystem, ParticlesMoveFallAndFade) {
  Engine e;
  auto& ps = makeSystem(e);
  ps.simulationSpace = ParticleSystem::Space::World;
  ps.transform().setPosition({0, 10, 0});
  ps.transform().setEulerAngles({0, 90, 0});  // forward is +X
  ps.shapeAngle = 10;
  ps.shapeRadius = 0;
  ps.startSpeed = 2.0f;
  ps.gravityModifier = 1.0f;
  ps.startLifetime = 2.0f;
  ps.startSize = {0.5f, 0.8f};
  ps.startColor = {1, 0.5f, 0, 1};
  ps.colorOverLifetime = true;
  ps.rateOverTime = 0;
  ps.play();
  ps.emit(20);
  ps.transform().setPosition({50, 0, 0});  // world-space particles stay behind
  for (int i = 0; i < 50; ++i) ps.simulate(0.02f);
  ASSERT_EQ(ps.particles().size(), 20u);
  for (const auto& p : ps.particles()) {
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.7f);
    EXPECT_NEAR(p.position.y, 10 - 4.9f, 0.7f);
    EXPECT_GT(p.position.x, 1.5f);
    EXPECT_LT(p.position.x, 2.1f);
    EXPECT_GE(p.size, 0.5f);
    EXPECT_LE(p.size, 0.8f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-3);  // white to endColor's white: green stays
    EXPECT_EQ(ps.worldPosition(p), p.position);
  }
}

TEST(ParticleSystem, LocalSpaceParticlesFollowTheEmitter) {
  Engine e;
  auto& ps = makeSystem(e);
  ps.startSpeed = 0.0f;
  ps.shapeRadius = 0;
  ps.play();
  ps.emit(1);
  ps.transform().setPosition({3, 0, 0});
  ASSERT_FALSE(ps.particles().empty());
  EXPECT_EQ(ps.worldPosition(ps.particles()[0]), glm::vec3(3, 0, 0));
}

// Copies of an effect template start playing when they come to life.
TEST(ParticleSystem, InstantiatedTemplatePlaysOnAwake) {
  Engine e;
  auto& tpl = e.createTemplate("hit");
  auto& src = tpl.addComponent<ParticleSystem>();
  src.bursts = {{0.0f, 4}};
  src.rateOverTime = 0;
  EXPECT_FALSE(src.isPlaying());
  auto& copy = instantiate(tpl);
  auto* ps = copy.getComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particles().size(), 4u);
  e.frame(0.1);
  EXPECT_EQ(ps->particles().size(), 4u);
}

// Without a viewer particles only age, but each one lives and leaves as it would in view and
// the effects' generator makes the same draws, so what is seen later does not shift.
TEST(ParticleSystem, UnviewedSceneKeepsLivesCountsAndDraws) {
  struct Life {
    float age, lifetime, size;
    bool operator==(const Life&) const = default;
  };
  auto play = [](bool viewed) {
    ParticleSystem::seedEffects(7);
    Engine e;
    e.setSceneViewed(viewed);
    auto& cone = makeSystem(e);
    cone.startLifetime = {0.2f, 0.9f};
    cone.startSize = {0.5f, 2.0f};
    cone.startSpeed = {1.0f, 3.0f};
    cone.rateOverTime = 40;
    cone.bursts = {{0.3f, 12}};
    cone.duration = 0.5f;
    cone.maxParticles = 25;  // the cap makes the count depend on who lives
    cone.simulationSpace = ParticleSystem::Space::World;
    auto& ball = makeSystem(e);
    ball.shape = ParticleSystem::Shape::Sphere;
    ball.startLifetime = {0.1f, 0.6f};
    ball.rateOverTime = 30;
    cone.play();
    ball.play();
    std::vector<std::vector<Life>> frames;
    for (int f = 0; f < 90; ++f) {
      e.frame(1.0 / 60);
      frames.emplace_back();
      for (auto* ps : {&cone, &ball})
        for (const Particle& p : ps->particles())
          frames.back().push_back({p.age, p.lifetime, p.size});
    }
    return frames;
  };
  const auto seen = play(true);
  ASSERT_FALSE(seen[40].empty());
  EXPECT_EQ(play(false), seen);
}
