// One frame of a busy scene: 1,000 objects with an updating component, 200 running tweens and
// 200 waiting routines.
#include <benchmark/benchmark.h>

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
