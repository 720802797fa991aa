// Simulated campaign days per wall second: whole days (60 minutes of play, as the campaign
// command plays them) from a new game, the real screens and fights with the aiming bot
// throughout. Early days have the fewest monsters, so later days run slower than this.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/automation/Campaign.h"

namespace fs = std::filesystem;

static void BM_CampaignDays(benchmark::State& state) {
  qb::engine::Resources::ScopedRoot assets{std::string(QB_SOURCE_DIR) + "/assets"};
  qb::engine::Log::setEcho(false);
  const fs::path dir =
      fs::temp_directory_path() / ("qb-campaign-bench-" + std::to_string(getpid()));
  int64_t days = 0;
  for (auto _ : state) {
    fs::remove_all(dir);
    qb::game::CampaignOptions o;
    o.days = 2;
    o.minutesPerDay = 60;
    o.dataDir = dir;
    qb::game::Campaign c(o);
    std::ostringstream out;
    if (!c.run(out)) state.SkipWithError(c.error().c_str());
    days += o.days;
  }
  fs::remove_all(dir);
  qb::engine::setDateClock(nullptr);
  state.counters["days_per_s"] =
      benchmark::Counter(static_cast<double>(days), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CampaignDays)->Unit(benchmark::kMillisecond)->Iterations(1);
