#pragma once
// The campaign's targets as a table: each target's value on every seed and whether it is met,
// from the day lines of campaign runs at several play times and video settings
// (scripts/campaign-report.sh).
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qb::plot {

// One campaign run's lines: its day lines, its first-clear line when it finished, and how long
// it took (seconds of processor time; below 0 when not measured).
struct TargetRun {
  std::vector<nlohmann::json> days;
  std::optional<nlohmann::json> firstClear;
  double seconds = -1;
};

// Reads a run's lines from a file (a missing file is a run with no line).
TargetRun readTargetRun(const std::string& path);

struct TargetInputs {
  // By setting, "MINUTES/VIDEOS" ("60/off", "60/3", "60/instant", "30/off", ...), the runs of
  // seeds 1..n in order.
  std::map<std::string, std::vector<TargetRun>> runs;
  // The weapons the shop sells for money or diamonds.
  std::vector<int> soldWeapons;
  // Per seed, the wave an endless run with the starting weapon ended on (0: it did not end).
  std::vector<int> starterEndless;
  int bundleWave = 60;  // the endless wave that opens the third bundle (GiftUI)
};

// A Markdown table, one row a target: goal, the value per seed, met or missed.
std::string targetsTable(const TargetInputs& in);

// The day a run first cleared its last stage; none when it never did.
std::optional<int> lastFirstClearDay(const TargetRun& run);

}  // namespace qb::plot
