// The save path (JSON text, DES, hex, SQLite upsert of the entry, the backup file) and the
// load path (read, hex, DES, JSON, record) of a late-game record: 30 weapons, 10 achievements,
// 20 levels, 8 plants.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "game/state/GameData.h"
#include "game/state/SaveStore.h"
#include "game/state/SaveText.h"

using namespace qb::game;
namespace fs = std::filesystem;

namespace {
// Fills a new game's record with fixed values. The generator is seeded first, so whatever newGame
// draws from it repeats from run to run.
SaveInfo lateGame() {
  qb::engine::Random::seed(1);
  SaveInfo s = SaveInfo::newGame();
  s.Money.set(123456789);
  s.Diamond.set(98765);
  s.mainTa.Level.set(12);
  s.achvTa.unLock = s.adTa.unLock = s.giftTa.unLock = s.monsterTa.unLock = s.plantTa.unLock = 1;
  // Counts and levels vary by id: id 7 gets count 86415 and level 3 (7 % 4).
  for (int id = 0; id < 10; ++id) {
    AchvInfo& a = s.achvTa.getAchvInfoById(id);
    a.Count.set(id * 12345);
    a.Level.set(id % 4);
  }
  // Adds 29 entries, ids 2 to 30, to the list newGame made, which must already exist because it is
  // dereferenced here.
  for (int id = 2; id <= 30; ++id) {
    WqInfo& w = s.wqTa.wqList->emplace_back();
    w.id = id;
    w.unLock = 1;
    w.Level.set(id * 2);
  }
  for (int l = 0; l < 20; ++l) {
    LevelInfo& li = s.levelInfoList->emplace_back();
    li.level = l;
    li.unLock = 6;
    li.tzTimes = 5;
  }
  // emplace starts a fresh list, dropping any earlier one. The last two values lie 3600 apart:
  // plant 3 is {3, 1000003, 1003603}.
  auto& plants = s.plantTa.list.emplace();
  for (int p = 0; p < 8; ++p) plants.push_back({p, 1000000 + p, 1003600 + p});
  s.plantTa.MaxCount.set(8);
  s.WxFireLevel.set(120);
  s.WxMetalLevel.set(80);
  s.SkillCount1.set(40);
  s.shopLock = std::vector<int32_t>(8, 1);
  s.plantPosRelId = std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, -1, -1};
  return s;
}

// Gives each benchmark its own database in a new temporary directory, removed with the object.
struct Store {
  fs::path dir;
  std::unique_ptr<qb::engine::Preferences> prefs;
  std::unique_ptr<SaveStore> store;
  Store() {
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char tmpl[] = "/tmp/qb_bench_XXXXXX";
    dir = mkdtemp(tmpl);
    std::string err;
    prefs = qb::engine::Preferences::open(dir / "p.sqlite", err);
    store = std::make_unique<SaveStore>(
        *prefs, *SaveCipher::create(GameConfig{}.saveCipherKey, err), "quillbarInfo");
  }
  ~Store() {
    // The store was built on *prefs, so it goes first; the directory goes last, once nothing uses
    // the database file.
    store.reset();
    prefs.reset();
    fs::remove_all(dir);
  }
};

void BM_SaveLateGame(benchmark::State& state) {
  Store st;
  const SaveInfo s = lateGame();
  // Untimed first save, so every timed one replaces an existing entry.
  st.store->store(s);
  for (auto _ : state) benchmark::DoNotOptimize(st.store->store(s));
  state.counters["entryBytes"] = static_cast<double>(st.prefs->getString("quillbarInfo")->size());
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMicrosecond);

void BM_LoadLateGame(benchmark::State& state) {
  Store st;
  // Every timed load reads this one entry.
  st.store->store(lateGame());
  qb::engine::Log::setEcho(false);  // the load logs the whole text, as the game does
  for (auto _ : state) benchmark::DoNotOptimize(st.store->load());
  qb::engine::Log::setEcho(true);
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMicrosecond);

// A load as every start after the first makes it: an earlier save stands as the backup. The
// backup is read only when the entry fails, so this costs what a load without one costs.
// Reports the p50 and p99 of the loads.
void BM_LoadWithBackup(benchmark::State& state) {
  Store st;
  st.store->store(lateGame());
  SaveInfo later = lateGame();
  later.Money.set(42);
  st.store->store(later);
  qb::engine::Log::setEcho(false);
  std::vector<double> us;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(st.store->load());
    us.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  qb::engine::Log::setEcho(true);
  std::sort(us.begin(), us.end());
  if (!us.empty()) {
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  }
}
BENCHMARK(BM_LoadWithBackup)->Unit(benchmark::kMicrosecond);

void BM_SaveTextOnly(benchmark::State& state) {
  const SaveInfo s = lateGame();
  std::string out;
  // Text writing alone, without cipher or database; out outlives the loop so its size can be
  // reported.
  for (auto _ : state) {
    writeSaveText(s, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["textBytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_SaveTextOnly)->Unit(benchmark::kMicrosecond);
}  // namespace
