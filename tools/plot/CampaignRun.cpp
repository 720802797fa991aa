/*
 * Turns the text of a campaign run into day points and a first-clear list, one line at a time.
 * Each non-blank line is parsed as JSON and tried as a day, then as a first-clear list; what fits
 * neither is only counted. Once the input ends, the days are sorted and repeats merged, so callers
 * get ascending, distinct days. Reading from a file adds just the opening and a run name taken
 * from the path.
 */
#include "plot/CampaignRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <nlohmann/json.hpp>

namespace qb::plot {
namespace {
using nlohmann::json;

bool isInt(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_number_integer();
}

std::optional<DayPoint> dayPoint(const json& o) {
  if (!isInt(o, "day") || !isInt(o, "level") || !isInt(o, "difficulty")) return std::nullopt;
  DayPoint p{o["day"].get<int>(), o["level"].get<int>(), o["difficulty"].get<int>()};
  if (p.day < 1 || p.level < 0 || p.difficulty < 0 || p.difficulty > 5) return std::nullopt;
  return p;
}

// One malformed entry refuses the whole list, so the line is counted as skipped and the run stays
// unfinished.
std::optional<std::vector<FirstClear>> firstClears(const json& o) {
  auto it = o.find("firstClear");
  if (it == o.end() || !it->is_array()) return std::nullopt;
  std::vector<FirstClear> out;
  for (const json& e : *it) {
    if (!e.is_object() || !isInt(e, "level") || !isInt(e, "difficulty")) return std::nullopt;
    FirstClear c{e["level"].get<int>(), e["difficulty"].get<int>(), {}, {}};
    if (isInt(e, "day")) c.day = e["day"].get<int>();
    if (isInt(e, "fights")) c.fights = e["fights"].get<int>();
    out.push_back(c);
  }
  return out;
}
}  // namespace

std::optional<FirstClear> CampaignRun::lastFirstClear() const {
  std::optional<FirstClear> last;
  // The >= lets a later entry win a tie on the same day; entries without a day are passed over.
  if (firstClear)
    for (const FirstClear& c : *firstClear)
      if (c.day && (!last || *c.day >= *last->day)) last = c;
  return last;
}

CampaignRun parseCampaignRun(std::istream& in, std::string name) {
  CampaignRun run;
  run.name = std::move(name);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions turned off, bad JSON gives a discarded value, which fails is_object() and
    // falls through to the skip count.
    const json o = json::parse(line, nullptr, false);
    if (o.is_object()) {
      if (auto p = dayPoint(o)) {
        run.days.push_back(*p);
        continue;
      }
      if (auto c = firstClears(o)) {
        run.firstClear = std::move(c);
        continue;
      }
    }
    ++run.skippedLines;
  }
  // A day printed twice keeps its later line.
  std::stable_sort(run.days.begin(), run.days.end(),
                   [](const DayPoint& a, const DayPoint& b) { return a.day < b.day; });
  std::vector<DayPoint> unique;
  // The stable sort keeps equal days in reading order, so overwriting the back keeps the later
  // line: days 2, 1, 2 sort to 1, 2, 2 and end as 1, 2.
  for (const DayPoint& p : run.days) {
    if (!unique.empty() && unique.back().day == p.day)
      unique.back() = p;
    else
      unique.push_back(p);
  }
  run.days = std::move(unique);
  return run;
}

bool readCampaignRun(const std::string& path, CampaignRun& run, std::string& error) {
  std::ifstream f(path);
  if (!f) {
    error = "cannot read " + path;
    return false;
  }
  run = parseCampaignRun(f, std::filesystem::path(path).stem().string());
  return true;
}

}  // namespace qb::plot
