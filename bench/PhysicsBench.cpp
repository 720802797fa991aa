// One physics step of a busy fight: kinematic capsules walking across a field (100 by
// default) and small kinematic spheres flying through it at 50 units per second (one unit per
// step, ten times their radius, so every move is swept; 300 by default), with the contacts
// they report. The second size is a fight at the endless cap: 80 monsters, 100 projectiles;
// the third a horde of 1000 monsters, to see the cost grow with the body count.
// BM_PhysicsCrowd is the game's own kind of walker, a capsule collider without a body that the
// game moves, crowded along a path of a level's length as a wave is on its way in, with 100
// shots swept across it: its cost should grow with the crowd, not with the crowd's pairs.
// BM_AimRaycast is the aim's ray of every step, through 20 monsters and 100 shots in flight
// that it looks through, onto the ground.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace qb::engine;

namespace {
class ContactCounter : public ComponentOf<ContactCounter> {
 public:
  explicit ContactCounter(long* n) : n_(n) {}
  void onCollisionEnter(const Collision&) override { ++*n_; }

 private:
  long* n_;
};

// A swept kinematic shot as the fight fires them.
Rigidbody& addShot(Engine& engine, glm::vec3 at) {
  auto& o = engine.createObject("shot");
  o.transform().setPosition(at);
  auto& rb = o.addComponent<Rigidbody>();
  rb.isKinematic = true;
  rb.continuous = true;
  o.addComponent<SphereCollider>().radius = 0.1f;
  return rb;
}

void BM_PhysicsStep(benchmark::State& state) {
  Engine engine;
  PhysicsWorld& world = PhysicsWorld::install(engine);
  Random rnd(7);
  long contacts = 0;
  std::vector<Transform*> walkers;
  std::vector<Rigidbody*> shots;
  const int monsters = static_cast<int>(state.range(0));
  const int projectiles = static_cast<int>(state.range(1));
  for (int i = 0; i < monsters; ++i) {
    auto& o = engine.createObject("monster");
    o.transform().setPosition({(i % 10) * 2.0f, 1.0f, (i / 10) * 2.0f});
    o.addComponent<Rigidbody>().isKinematic = true;
    auto& cap = o.addComponent<CapsuleCollider>();
    cap.radius = 0.4f;
    cap.height = 2.0f;
    o.addComponent<ContactCounter>(&contacts);
    walkers.push_back(&o.transform());
  }
  for (int i = 0; i < projectiles; ++i) {
    const glm::vec3 at{rnd.range(0.0f, 20.0f), rnd.range(0.2f, 1.8f), rnd.range(-30.0f, -5.0f)};
    Rigidbody& rb = addShot(engine, at);
    rb.gameObject().setTag("Bullet");
    shots.push_back(&rb);
  }
  constexpr float dt = Time::kFixedDeltaTime;
  long steps = 0;
  auto step = [&] {
    for (Transform* t : walkers) {
      glm::vec3 p = t->position() + glm::vec3(1.0f * dt, 0, 0);
      if (p.x > 20) p.x -= 20;
      t->setPosition(p);
    }
    for (Rigidbody* rb : shots) {
      glm::vec3 p = rb->transform().position();
      if (p.z > 25) {
        rb->transform().setPosition({p.x, p.y, p.z - 35});  // back to the start: a teleport
        continue;
      }
      rb->movePosition(p + glm::vec3(0, 0, 50.0f * dt));
    }
    world.physicsStep(dt);
    ++steps;
  };
  for (int i = 0; i < 50; ++i) step();
  contacts = 0;
  steps = 0;
  for (auto _ : state) step();
  state.counters["bodies"] = static_cast<double>(world.bodyCount());
  state.counters["contacts/step"] = steps ? static_cast<double>(contacts) / steps : 0;
}
BENCHMARK(BM_PhysicsStep)
    ->Args({100, 300})
    ->Args({80, 100})
    ->Args({1000, 100})
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsCrowd(benchmark::State& state) {
  Engine engine;
  PhysicsWorld& world = PhysicsWorld::install(engine);
  Random rnd(11);
  long contacts = 0;
  const int monsters = static_cast<int>(state.range(0));
  // A path 200 units long and three wide, as a level's: the bigger the wave, the denser the
  // crowd, from a few neighbours overlapping each capsule (radius 0.5) to a few dozen.
  constexpr float length = 200;
  std::vector<Transform*> walkers;
  for (int i = 0; i < monsters; ++i) {
    auto& o = engine.createObject("monster");
    o.transform().setPosition({rnd.range(-1.5f, 1.5f), 0.0f, rnd.range(0.0f, length)});
    auto& cap = o.addComponent<CapsuleCollider>();
    cap.radius = 0.5f;
    cap.height = 1.9f;
    cap.center = {0, 0.95f, 0};
    o.addComponent<ContactCounter>(&contacts);
    walkers.push_back(&o.transform());
  }
  auto& ground = engine.createObject("ground");
  ground.transform().setPosition({0, -0.5f, length / 2});
  ground.addComponent<BoxCollider>().size = {60, 1, length + 60};
  std::vector<Rigidbody*> shots;
  for (int i = 0; i < 100; ++i) {
    const glm::vec3 at{-20.0f + rnd.range(0.0f, 10.0f), 1.0f, rnd.range(0.0f, length)};
    shots.push_back(&addShot(engine, at));
  }
  constexpr float dt = Time::kFixedDeltaTime;
  long steps = 0;
  auto step = [&] {
    for (Transform* t : walkers) {
      glm::vec3 p = t->position() + glm::vec3(0, 0, 1.5f * dt);
      if (p.z > length) p.z -= length;
      t->setPosition(p);
    }
    for (Rigidbody* rb : shots) {
      glm::vec3 p = rb->transform().position();
      if (p.x > 10) {
        rb->transform().setPosition({p.x - 30, p.y, p.z});
        continue;
      }
      rb->movePosition(p + glm::vec3(50.0f * dt, 0, 0));
    }
    world.physicsStep(dt);
    ++steps;
  };
  for (int i = 0; i < 50; ++i) step();
  contacts = 0;
  steps = 0;
  for (auto _ : state) step();
  state.counters["contacts/step"] = steps ? static_cast<double>(contacts) / steps : 0;
  state.counters["touching"] = static_cast<double>(world.touchingPairCount());
}
BENCHMARK(BM_PhysicsCrowd)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
}  // namespace

void BM_AimRaycast(benchmark::State& state) {
  Engine engine;
  PhysicsWorld::install(engine);
  Random rnd(5);
  auto& ground = engine.createObject("ground");
  ground.transform().setPosition({0, -0.5f, 20});
  ground.addComponent<BoxCollider>().size = {40, 1, 60};
  for (int i = 0; i < 20; ++i) {
    auto& o = engine.createObject("monster");
    o.transform().setPosition({rnd.range(-3.0f, 3.0f), 0.0f, rnd.range(10.0f, 40.0f)});
    auto& cap = o.addComponent<CapsuleCollider>();
    cap.radius = 0.5f;
    cap.height = 1.9f;
    cap.center = {0, 0.95f, 0};
  }
  for (int i = 0; i < 100; ++i) {
    const glm::vec3 at{rnd.range(-1.0f, 1.0f), rnd.range(0.5f, 2.5f), rnd.range(0.0f, 40.0f)};
    addShot(engine, at).gameObject().setTag("Bullet");
  }
  const RaycastFilter ignoreShots{{"Bullet"}};
  long hits = 0, rays = 0;
  for (auto _ : state) {
    // A sweep across the field, as the crosshair moves.
    const float x = static_cast<float>(rays % 64) / 32.0f - 1.0f;
    RaycastHit hit;
    if (Physics::raycast({{0, 3, -2}, glm::normalize(glm::vec3(x, -0.1f, 1))}, hit, 100,
                         ignoreShots))
      ++hits;
    ++rays;
  }
  state.counters["hit share"] = rays ? static_cast<double>(hits) / rays : 0;
}
BENCHMARK(BM_AimRaycast)->Unit(benchmark::kMicrosecond);
