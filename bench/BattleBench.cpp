// The fight's cost: one simulated frame of an endless fight with N live monsters walking their
// loop and about a hundred shots in flight (each with its trail, muzzle flash and hit effect),
// and a whole autoplayed fight of level 1 at difficulty 1. With the crowd, the heap each
// monster holds (bytesPerMonster: the game's allocations once they walk, over their number).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Euler.h"
#include "engine/core/Random.h"
#include "game/automation/Autoplay.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/Path.h"
#include "game/battle/ProjectileMoveScript.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/session/GameSession.h"
#include "game/state/GameData.h"

using namespace qb::engine;
using namespace qb::game;

namespace {

size_t heapInUse() {
#ifdef __GLIBC__
  return mallinfo2().uordblks + mallinfo2().hblkhd;
#else
  return 0;
#endif
}

void BM_FightFrame(benchmark::State& state) {
  const int monsters = static_cast<int>(state.range(0));
  const size_t kShots = static_cast<size_t>(state.range(1));
  GameSessionOptions so;
  so.seed = 1;
  std::string error;
  std::optional<Content> content = GameSession::loadContent(so, error);
  if (!content) {  // no figure means anything without the game's own content
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(2);
  }
  GameSession session(std::move(*content), so);
  Engine& engine = session.engine();
  GameWorld& world = session.world();
  GameData& gd = GameData::Instance();
  gd.MaxCount.set(1 << 30);  // measure the crowd, not the end of the run
  FightController& fc = *world.fight;
  // The bare controller start: the weapon stays down, so only the shots below fly. Content
  // may come without an endless level, which this crowd needs.
  if (!fc.wuJinLevel || !fc.StartWuJin(0) || !fc.wuJinLevel->path ||
      fc.wuJinLevel->path->list.empty() || !fc.wuJinLevel->cameraPos) {
    std::fprintf(stderr, "BM_FightFrame: the content has no endless level with a path\n");
    std::exit(2);
  }
  fc.isSpawning = false;  // the crowd below is the whole fight
  Level& lv = *fc.wuJinLevel;
  Path& path = *lv.path;
  Random rng(7);
  const size_t heapBefore = heapInUse();
  for (int i = 0; i < monsters; ++i) {
    fc.curMonsterWapper = lv.monsterWapperList[i % lv.monsterWapperList.size()];
    fc.SpawnMonster();
    Monster& m = *fc.monsterInstanceList.back();
    // Strung out along the loop as a spawning schedule leaves them, each on its way to the
    // next waypoint.
    int n = static_cast<int>(path.list.size());
    int k = rng.range(0, n);
    glm::vec3 a = path.list[k]->transform().position();
    glm::vec3 b = path.list[(k + 1) % n]->transform().position();
    glm::vec3 p = glm::mix(a, b, rng.value());
    m.transform().setPosition(p + glm::vec3(rng.range(-1.5f, 1.5f), -1, rng.range(-1.5f, 1.5f)));
    m.curPathIndex = (k + 1) % n;
  }
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
  if (monsters > 0)
    state.counters["bytesPerMonster"] =
        static_cast<double>(heapInUse() - heapBefore) / static_cast<double>(monsters);
  // Shots from the rig into the sky over the cove: they fly for a second or two and end on
  // the lid of the play area, so about a hundred stay in flight as new ones replace them.
  GameObject& shotTpl = *world.wq->curZwq->bullet;
  glm::vec3 origin = lv.cameraPos->transform().position();
  std::vector<Ref<ProjectileMoveScript>> shots;
  auto topUp = [&] {
    std::erase_if(shots, [](auto& s) { return !s || s->collided; });
    while (shots.size() < kShots) {
      glm::vec3 e(-rng.range(40.f, 80.f), rng.range(0.f, 360.f), 0);
      GameObject& o = engine.instantiate(shotTpl, origin, euler::toQuat(e));
      o.transform().setLocalScale(glm::vec3(0.2f));
      shots.emplace_back(o.getComponent<ProjectileMoveScript>());
    }
  };
  for (int i = 0; i < 120; ++i) {
    topUp();
    engine.frame(1.0 / 60);
  }
  for (auto _ : state) {
    topUp();
    engine.frame(1.0 / 60);
  }
  state.counters["live"] = static_cast<double>(fc.liveCount());
  state.counters["inFlight"] = static_cast<double>(shots.size());
}
BENCHMARK(BM_FightFrame)
    ->ArgNames({"monsters", "shots"})
    ->Args({80, 100})
    ->Args({80, 0})
    ->Args({0, 0})
    ->Args({0, 100})
    ->Args({100, 100})
    ->Args({1000, 100})
    ->Args({5000, 100})
    ->Unit(benchmark::kMicrosecond);

void BM_AutoplayLevel1(benchmark::State& state) {
  double sim = 0, wall = 0;
  for (auto _ : state) {
    AutoplayOptions o;
    o.seed = 1;
    auto t0 = std::chrono::steady_clock::now();
    AutoplayResult r = runAutoplay(o);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    sim += r.simSeconds;
    benchmark::DoNotOptimize(r);
  }
  state.counters["simSecondsPerWallSecond"] = sim / wall;
}
BENCHMARK(BM_AutoplayLevel1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
