// Rendered frames on SDL's offscreen driver (Mesa's software GL) at 1280 x 720: a real fight
// of the game's world played by the aiming bot, a crowded scene at the endless cap (about 80
// monsters, a hundred shots, hit bursts) at full and at lower scene resolutions, the main city
// left alone, and a cold start from opening the window to the first finished frame. Run it as
// the README says (two pinned cores, LP_NUM_THREADS=2) for figures comparable with the budgets.
#if QB_HAS_WINDOW
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <utility>
#include <vector>

#include "app/PictureLooks.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "game/battle/FightController.h"
#include "game/battle/FightFeedback.h"
#include "game/battle/Monster.h"
#include "game/build/models/Models.h"
#include "game/session/GameSession.h"
#include "platform/Display.h"

using namespace qb;
using namespace qb::engine;

namespace {
class Walker : public ComponentOf<Walker> {
 public:
  float phase = 0;
  void update() override {
    phase += Time::deltaTime();
    transform().setLocalPosition(transform().localPosition() +
                                 glm::vec3(std::sin(phase) * 0.02f, 0, -0.01f));
  }
};

// A fight at the endless cap: about 80 monsters, a hundred shots in flight, hit bursts.
void buildFight(Engine& e) {
  GameObject& sun = e.createObject("Sun");
  sun.transform().setEulerAngles({52, -35, 0});
  sun.addComponent<DirectionalLight>().intensity = 0.8f;
  GameObject& world = e.createObject("World");
  game::models::buildIsland(world, 46);
  game::models::buildMainCity(world);
  game::models::buildPath(world, {{4, 0, 49}, {6, 0, 44}, {2, 0, 40}, {-4, 0, 37}, {0, 0, 30}},
                          2.4f);
  GameObject& jidi = e.createObject("jidi", &world);
  jidi.transform().setPosition({0, 0, 27.5f});
  game::models::buildJidiModel(jidi);
  GameObject& boat = e.createObject("boat", &world);
  boat.transform().setPosition({5, 0, 57});
  game::models::buildBoatModel(boat);
  for (int i = 0; i < 12; ++i) {
    GameObject& t = e.createObject("tree", &world);
    t.transform().setPosition({(i % 2 ? 10.0f : -10.0f) + i * 0.3f, 0, 30.0f + i * 1.4f});
    game::models::buildTree(t, i);
  }
  for (int i = 0; i < 80; ++i) {
    GameObject& m = e.createObject("monster", &world);
    m.transform().setPosition({-5.0f + (i % 10) * 1.1f, 0, 32.0f + (i / 10) * 2.0f});
    m.transform().setEulerAngles({0, 180, 0});
    game::models::MonsterLook look;
    look.element = i % 5;
    look.boss = i % 23 == 0;
    game::models::buildMonsterModel(m, look);
    m.addComponent<Walker>().phase = static_cast<float>(i);
  }
  for (int i = 0; i < 100; ++i) {
    GameObject& s = e.createObject("shot", &world);
    s.transform().setPosition({-3.0f + (i % 10) * 0.6f, 1.0f + (i % 3) * 0.3f, 24.0f + i * 0.12f});
    s.transform().setLocalScale(glm::vec3(0.15f));
    s.addComponent<MeshRenderer>(
        MeshShape::Sphere, Material{game::models::elementColor(i % 5), glm::vec3(0.6f), false});
  }
  for (int i = 0; i < 8; ++i) {
    GameObject& fx = e.createObject("hit", &world);
    fx.transform().setPosition({-4.0f + i, 1, 34});
    auto& ps = fx.addComponent<ParticleSystem>();
    ps.startLifetime = 0.6f;
    ps.startSpeed = 3.0f;
    ps.startSize = 0.25f;
    ps.rateOverTime = 40;
    ps.shape = ParticleSystem::Shape::Sphere;
  }
  GameObject& rig = e.createObject("CameraRig");
  rig.transform().setPosition({0, 9, 19});
  rig.transform().lookAt({1, 0, 44});
  GameObject& cam = e.createObject("Main Camera", &rig);
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  GameObject& wq = e.createObject("wq", &rig);
  wq.transform().setLocalPosition({0.32f, -0.34f, 0.85f});
  game::models::buildWeaponModel(wq, 0, 3, true, true);
}

std::unique_ptr<platform::Display> openDisplay(const render::PictureLooks& looks = {}) {
  platform::WindowOptions o;
  o.hidden = true;
  o.vsync = false;
  o.offscreen = true;
  if (const char* w = std::getenv("QB_BENCH_WIDTH")) {
    o.width = std::atoi(w);
    o.height = o.width * 9 / 16;
  }
  std::string error;
  return platform::Display::open(o, &error, looks);
}

double threadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Wall time per frame (median, 99th percentile) and the processor time all of the process's
// threads spent per frame: the second says what a machine with fewer cores has to do, however
// busy this one is.
void measureFrames(benchmark::State& state, Engine& engine, platform::Display& display) {
  std::vector<double> ms;
  const double cpu0 = processCpuMs();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.frame(1.0 / 60.0);  // includes the render phase
    render::Renderer::finish();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["cpu_ms_per_frame"] = (processCpuMs() - cpu0) / static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["instances"] = display.renderer().stats().meshInstances;
  state.counters["drawCalls"] = display.renderer().stats().drawCalls;
  state.counters["particles"] = display.renderer().stats().billboards;
}

// The argument is the 3D scene's render scale in percent (the interface is always full size).
void BM_RenderCrowdFrame(benchmark::State& state) {
  auto display = openDisplay();
  if (!display) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  display->renderer().setRenderScale(static_cast<float>(state.range(0)) / 100.0f);
  Engine engine;
  buildFight(engine);
  display->attach(engine);
  engine.run(1.0);  // particles up to their steady count
  measureFrames(state, engine, *display);
}
BENCHMARK(BM_RenderCrowdFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Arg(100)
    ->Arg(75)
    ->Arg(50);

// Keeps every kind of the fight's feedback on the screen while frames are measured, whatever
// the bot happens to hit: three hits a frame (bars, flashes, numbers, a skill's larger one every
// fourth frame), a death pop with its coin every 10 frames, and the base hit's red edge and
// shake and the wave banner every 20. Presentation only: no monster is touched, so the fight
// plays as it would. QB_NO_EFFECTS=1 leaves the feedback to what the fight itself shows.
class EveryEffect : public ComponentOf<EveryEffect> {
 public:
  Ref<game::FightFeedback> feedback;
  Ref<game::FightController> fight;
  int frame = 0;
  void update() override {
    game::FightFeedback* f = feedback.get();
    game::FightController* c = fight.get();
    const char* off = std::getenv("QB_NO_EFFECTS");
    if (!f || !c || (off && *off && *off != '0')) return;
    const auto& live = c->monsterInstanceList;
    auto nth = [&live](int i) {
      return std::next(live.begin(),
                       static_cast<std::ptrdiff_t>(static_cast<size_t>(i) % live.size()))
          ->get();
    };
    if (!live.empty()) {
      for (int k = 0; k < 3; ++k)
        if (game::Monster* m = nth(frame * 3 + k))
          f->monsterHit(*m, 7 + k, k == 0 && frame % 4 == 0, static_cast<game::WxType>(k));
      if (frame % 10 == 0)
        if (game::Monster* m = nth(frame)) f->monsterDied(*m);
    }
    if (frame++ % 20 != 0) return;
    f->baseHit(nullptr);
    f->waveStarted(frame / 20 + 1, 0);
  }
};

// The game's own content: no figure means anything without it, so a broken set stops the run.
game::Content gameContent(const game::GameSessionOptions& so) {
  std::string error;
  std::optional<game::Content> content = game::GameSession::loadContent(so, error);
  if (!content) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(2);
  }
  return std::move(*content);
}

void addEveryEffect(Engine& engine, game::FightController& fight) {
  auto& e = engine.createObject("effects").addComponent<EveryEffect>();
  e.feedback = fight.feedback;
  e.fight = &fight;
}

// What of the feedback that comes with hits and kills was on the screen as the last frame was
// measured: the frame's cost moves with it, and a run whose bot hit nothing late shows none.
void countFeedback(benchmark::State& state, const game::FightController& fight) {
  if (const game::FightFeedback* f = fight.feedback.get()) {
    state.counters["fb_bars"] = f->barsShown();
    state.counters["fb_numbers"] = f->numbersShown();
    state.counters["fb_pops"] = f->popsShown();
  }
}

// Without the fight's feedback (the figures before it came): its canvas and pops go.
void dropFeedback(game::FightController& fight) {
  if (GameObject* c = Engine::current().find("FeedbackCanvas")) destroyImmediate(*c);
  if (GameObject* p = Engine::current().find("DeathPops")) destroyImmediate(*p);
  fight.feedback = nullptr;
}

// Edge pass off/on, feedback off/on and the render scale in percent: the scene alone, with
// feedback, with both, at full and at three-quarter scale.
void feedbackArgs(benchmark::internal::Benchmark* b) {
  for (int scale : {100, 75})
    for (const auto& [aa, feedback] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 1}})
      b->Args({aa, feedback, scale});
}

// Level 1 at the top difficulty, 25 s in: monsters on the path, shots and hits, the HUD and
// every kind of the fight's feedback. The arguments: the scene's antialiasing off (0) or on
// (1), the feedback off (0) or on (1), and the scene's render scale in percent (a window on a
// slow machine steps down to 75, 60 or 50).
void BM_RenderGameFightFrame(benchmark::State& state) {
  auto display = openDisplay();
  if (!display) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  display->renderer().setAntialias(state.range(0) != 0);
  display->renderer().setRenderScale(static_cast<float>(state.range(2)) / 100.0f);
  game::GameSessionOptions so;
  so.player.skillStock[3] = 3;
  game::GameSession session(gameContent(so), so);
  if (!session.world().level(1)) {
    state.SkipWithError("no level 1");
    return;
  }
  session.addBot();
  Engine& engine = session.engine();
  render::RenderSystem& rs = display->attach(engine);
  rs.enabled = false;
  if (state.range(1) == 0) dropFeedback(*session.world().fight);
  session.startFight(1, 5);
  engine.run(25.0);
  rs.enabled = true;
  addEveryEffect(engine, *session.world().fight);
  measureFrames(state, engine, *display);
  countFeedback(state, *session.world().fight);
}
BENCHMARK(BM_RenderGameFightFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Apply(feedbackArgs);

// The game's own endless run played by the bot up to a few monsters short of its cap (about 80
// live), with every kind of feedback on the screen; the arguments as above.
void BM_RenderEndlessCapFrame(benchmark::State& state) {
  auto display = openDisplay();
  if (!display) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  display->renderer().setAntialias(state.range(0) != 0);
  display->renderer().setRenderScale(static_cast<float>(state.range(2)) / 100.0f);
  game::GameSessionOptions so;
  game::GameSession session(gameContent(so), so);
  session.addBot();
  Engine& engine = session.engine();
  render::RenderSystem& rs = display->attach(engine);
  rs.enabled = false;
  if (!session.startEndless(0)) {
    state.SkipWithError("no endless run");
    return;
  }
  game::FightController& fight = *session.world().fight;
  if (state.range(1) == 0) dropFeedback(fight);
  for (int s = 0; s < 900 && static_cast<int>(fight.liveCount()) < fight.wuJinCap() - 4; ++s)
    engine.run(1.0);
  state.counters["monsters"] = static_cast<double>(fight.liveCount());
  rs.enabled = true;
  addEveryEffect(engine, fight);
  measureFrames(state, engine, *display);
  state.counters["monsters_after"] = static_cast<double>(fight.liveCount());
  countFeedback(state, fight);
}
BENCHMARK(BM_RenderEndlessCapFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Apply(feedbackArgs);

// The main city with its overlay, nobody touching anything: what an idle window draws.
void BM_RenderCityFrame(benchmark::State& state) {
  auto display = openDisplay();
  if (!display) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  game::GameSessionOptions so;
  game::GameSession session(gameContent(so), so);
  session.showCity();
  Engine& engine = session.engine();
  display->attach(engine);
  engine.run(2.0);
  measureFrames(state, engine, *display);
}
BENCHMARK(BM_RenderCityFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// One tick of the main city in a window nobody touched for a while: the simulation, then the
// render phase deciding whether a frame is due (4 a second while the world stands still).
// Most ticks draw nothing; the figure is the mean over draws and skips, skip_us the mean of the
// ticks that drew nothing in processor time of the game thread (what the idle window pays 60
// times a second; their wall time is mostly the wait for the GL driver's threads).
void BM_IdleCityTick(benchmark::State& state) {
  auto display = openDisplay();
  if (!display) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  game::GameSessionOptions so;
  game::GameSession session(gameContent(so), so);
  session.showCity();
  Engine& engine = session.engine();
  render::RenderSystem& rs = display->attach(engine);
  rs.skipUnchanged = true;
  rs.idleDrawInterval = 0.25;
  engine.run(2.0);
  int draws = 0, ticks = 0;
  double skipUs = 0;
  for (auto _ : state) {
    const double t0 = threadCpuUs();
    engine.frame(1.0 / 60.0);
    render::Renderer::finish();
    ++ticks;
    if (rs.drewLastFrame()) {
      ++draws;
      continue;
    }
    skipUs += threadCpuUs() - t0;
  }
  state.counters["drawn_share"] = static_cast<double>(draws) / std::max(ticks, 1);
  state.counters["skip_us"] = skipUs / std::max(ticks - draws, 1);
}
BENCHMARK(BM_IdleCityTick)->Unit(benchmark::kMicrosecond)->Iterations(600);

// What the render phase of a fight frame does before it draws: gathering the scene's draw
// lists and the interface, and checking them against the frame on show (level 1 at the top
// difficulty, 25 s in, as BM_RenderGameFightFrame).
void BM_FightFrameGather(benchmark::State& state) {
  auto display = openDisplay();
  if (!display) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  game::GameSessionOptions so;
  so.player.skillStock[3] = 3;
  game::GameSession session(gameContent(so), so);
  session.addBot();
  Engine& engine = session.engine();
  render::RenderSystem& rs = display->attach(engine);
  rs.enabled = false;
  session.startFight(1, 5);
  engine.run(25.0);
  for (auto _ : state) {
    rs.gather();
    benchmark::DoNotOptimize(rs.sameAsDrawn());
  }
  state.counters["meshes"] = static_cast<double>(rs.lastScene().meshes.size());
}
BENCHMARK(BM_FightFrameGather)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Start to the first finished frame: window and context, shaders, meshes, the picture atlas
// laid out (the shop's pictures from the game's content), the scene, one frame with the
// pictures it shows painted. As a window's first frame, without the smoothing pass (/0), or as
// a screenshot, with it (/1).
void BM_Start(benchmark::State& state) {
  const render::PictureLooks looks = app::pictureLooks(gameContent({}));
  for (auto _ : state) {
    auto display = openDisplay(looks);
    if (!display) {
      state.SkipWithError("no offscreen GL context");
      return;
    }
    display->renderer().setAntialias(state.range(0) != 0);
    Engine engine;
    buildFight(engine);
    display->capture(engine);
  }
}
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(0)->Arg(1);
}  // namespace
#endif
