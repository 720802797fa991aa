// A headless look at the engine core: a ring of objects that spin and bob through updates,
// routines and tweens. It stands in for the window until the game scene exists.
#include <cstdio>

#include "app/Commands.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace qb::app {
namespace {
using namespace qb::engine;

class Spinner : public ComponentOf<Spinner> {
 public:
  // Scaling by the frame's delta time turns the piece by 90 for each simulated second, however
  // long a frame is.
  void update() override { transform().rotate(glm::vec3(0, 90.0f * Time::deltaTime(), 0)); }
};

class Bobber : public ComponentOf<Bobber> {
 public:
  int hops = 0;
  void start() override { startRoutine(hop()); }
  Routine hop() {
    while (true) {
      auto& t = transform();
      // Two yoyo loops of 0.25 s go up one unit and back down, 0.5 s in all. The wait below is
      // never shorter than that, because a hop begun halfway through the last one would take a
      // raised position as its base and the piece would creep upwards.
      tween::localMove(t, t.localPosition() + glm::vec3(0, 1, 0), 0.25f).loops(2, LoopType::Yoyo);
      ++hops;
      co_await wait(Random::global().range(0.5f, 1.0f));
    }
  }
};

int runDemo(double seconds) {
  Engine engine;
  GameObject& ring = engine.createObject("Ring");
  for (int i = 0; i < 12; ++i) {
    GameObject& o = engine.createObject("Piece" + std::to_string(i), &ring);
    // 0.5236 is about a twelfth of a full turn in radians, so the 12 pieces stand evenly on a
    // circle of radius 5; piece 3, at about 1.571, lands near (0, 0, 5).
    o.transform().setLocalPosition({std::cos(i * 0.5236f) * 5, 0, std::sin(i * 0.5236f) * 5});
    o.addComponent<Spinner>();
    o.addComponent<Bobber>();
  }
  engine.run(seconds);
  int hops = 0;
  for (auto& c : ring.children()) hops += c->getComponent<Bobber>()->hops;
  std::printf("{\"demo\":\"engine\",\"frames\":%llu,\"simSeconds\":%.2f,\"hops\":%d}\n",
              static_cast<unsigned long long>(engine.time().frameCount), engine.time().time, hops);
  return 0;
}
}  // namespace

ModeRunner addDemoMode(CLI::App& app, const CommonOptions& common) {
  auto* sub = app.add_subcommand("demo", "headless engine demo");
  auto seconds = std::make_shared<double>(5.0);
  sub->add_option("--seconds", *seconds, "simulated seconds");
  return [sub, seconds, &common](int& code) {
    if (!sub->parsed()) return false;
    // Seeded before the engine runs, since the hops draw their waits during the run.
    if (common.seedGiven) Random::seed(common.seed);
    code = runDemo(*seconds);
    return true;
  };
}

}  // namespace qb::app
