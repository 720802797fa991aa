// The city's cost at 60 fps: one simulated frame of the main city left to itself (a new game
// and a city built up to level 5), and one frame of a panel sliding in over it (the wall
// panel's Show and the frames of its slide, averaged per frame; the untimed slide out between
// runs costs what a city frame does, as the city takes input again once the panel is off the
// stack).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "game/screens/OpenUI.h"
#include "game/session/GameSession.h"

using namespace qb::engine;
using namespace qb::game;

namespace {

GameSessionOptions cityOptions(int cityLevel) {
  GameSessionOptions so;
  so.seed = 1;
  so.player.cityLevel = cityLevel;
  return so;
}

Content loadOrExit(const GameSessionOptions& so) {
  std::string error;
  std::optional<Content> content = GameSession::loadContent(so, error);
  if (!content) {  // no figure means anything without the game's own content
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(2);
  }
  return std::move(*content);
}

void BM_CityFrame(benchmark::State& state) {
  GameSessionOptions so = cityOptions(static_cast<int>(state.range(0)));
  GameSession session(loadOrExit(so), so);
  session.showCity();
  Engine& engine = session.engine();
  // Past the start: the camera settled and the first tweens done, as an idle city stands.
  for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
  state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_CityFrame)->ArgName("cityLevel")->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_PanelSlideFrame(benchmark::State& state) {
  GameSessionOptions so = cityOptions(0);
  GameSession session(loadOrExit(so), so);
  session.showCity();
  Engine& engine = session.engine();
  for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
  GameWorld& world = session.world();
  if (!world.wallPanel) {
    state.SkipWithError("no wall panel");
    return;
  }
  OpenUI& panel = *world.wallPanel->getComponent<OpenUI>();
  // A slide lasts kSlideSeconds; twice that bounds a slide that never ends.
  const int kMaxFrames = static_cast<int>(2 * OpenUI::kSlideSeconds * 60);
  int slideFrames = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    panel.Show();
    int n = 0;
    do {
      engine.frame(1.0 / 60);
      ++n;
    } while (panel.isAnim && n < kMaxFrames);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / n);
    slideFrames = n;
    // Out again, untimed, so the next Show slides in from below.
    panel.Hide();
    for (int i = 0; i < kMaxFrames && panel.isAnim; ++i) engine.frame(1.0 / 60);
  }
  state.counters["slideFrames"] = slideFrames;
}
BENCHMARK(BM_PanelSlideFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
