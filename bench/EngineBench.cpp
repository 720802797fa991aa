// One frame of a busy scene: 1,000 objects with an updating component, 200 running tweens and
// 200 waiting routines. BM_WorldPoseReads is what a physics sync asks of a fight's scene each
// step: the world pose and scale of 20 objects six levels down, 3 of whose roots move.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"

using namespace qb::engine;

namespace {
class Mover : public ComponentOf<Mover> {
 public:
  void update() override { transform().rotate(glm::vec3(0, 30.0f * Time::deltaTime(), 0)); }
};

class Sleeper : public ComponentOf<Sleeper> {
 public:
  int wakes = 0;
  Routine loop() {
    while (true) {
      co_await wait(0.5);
      ++wakes;
    }
  }
};

void BM_EngineFrame(benchmark::State& state) {
  Engine engine;
  GameObject& root = engine.createObject("root");
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = engine.createObject("o", &root);
    o.addComponent<Mover>();
    if (i < 200) {
      tween::localMove(o.transform(), glm::vec3(i, 1, 0), 2.0f).loops(-1, LoopType::Yoyo);
      auto& s = o.addComponent<Sleeper>();
      s.startRoutine(s.loop());
    }
  }
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
  state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

void BM_WorldPoseReads(benchmark::State& state) {
  Engine engine;
  std::vector<Transform*> roots, leaves;
  for (int i = 0; i < 20; ++i) {
    GameObject* o = &engine.createObject("root");
    o->transform().setLocalPosition({i * 2.0f, 0, 0});
    roots.push_back(&o->transform());
    for (int d = 0; d < 6; ++d) {
      o = &engine.createObject("part", o);
      o->transform().setLocalPosition({0, 0.5f, 0.1f});
      o->transform().setLocalEulerAngles({0, 15.0f * d, 0});
    }
    leaves.push_back(&o->transform());
  }
  float sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) roots[static_cast<size_t>(i)]->translate({0, 0, 0.01f});
    for (Transform* t : leaves) {
      const glm::quat r = t->rotation();
      sum += (t->position() + r * t->lossyScale()).x;
    }
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_WorldPoseReads)->Unit(benchmark::kMicrosecond);
