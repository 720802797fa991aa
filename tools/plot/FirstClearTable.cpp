/*
 * Turns one series into markdown text. Runs are first split into finished and unfinished; the
 * finished ones fill a map from level and difficulty to clear days, whose largest keys set the
 * size of the grid. Each grid cell is then formatted from its list of days, and the runs' last
 * clears and the unfinished names follow.
 */
#include "plot/FirstClearTable.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <utility>

namespace qb::plot {
namespace {
// With 3 runs, days 3 and 7 give "3-7 (2/3)"; days 4, 4 and 4 give just "4".
std::string cell(const std::vector<int>& days, size_t runs) {
  if (days.empty()) return "-";
  const auto [lo, hi] = std::minmax_element(days.begin(), days.end());
  std::string s = *lo == *hi ? fmt::format("{}", *lo) : fmt::format("{}-{}", *lo, *hi);
  if (days.size() < runs) s += fmt::format(" ({}/{})", days.size(), runs);
  return s;
}
}  // namespace

std::string firstClearTable(const Series& series) {
  // These point into series.runs, which must stay unchanged while the table is built.
  std::vector<const CampaignRun*> finished;
  std::vector<std::string> unfinished;
  for (const CampaignRun& r : series.runs)
    if (r.finished())
      finished.push_back(&r);
    else
      unfinished.push_back(r.name);

  // Every stage any run lists, with the days of the runs that cleared it.
  std::map<std::pair<int, int>, std::vector<int>> days;
  int levels = 0, difficulties = 0;
  for (const CampaignRun* r : finished)
    for (const FirstClear& c : *r->firstClear) {
      // The lookup adds the stage even if this run has no day for it; an empty list and an absent
      // stage both print as "-".
      auto& d = days[{c.level, c.difficulty}];
      if (c.day) d.push_back(*c.day);
      levels = std::max(levels, c.level);
      difficulties = std::max(difficulties, c.difficulty);
    }

  std::string out = fmt::format("First-clear day, {} ({} finished run{})\n\n", series.label,
                                finished.size(), finished.size() == 1 ? "" : "s");
  if (levels > 0) {
    out += "| level |";
    for (int d = 1; d <= difficulties; ++d) out += fmt::format(" D{} |", d);
    out += "\n| --- |";
    for (int d = 1; d <= difficulties; ++d) out += " --- |";
    out += '\n';
    for (int l = 1; l <= levels; ++l) {
      out += fmt::format("| {} |", l);
      for (int d = 1; d <= difficulties; ++d) {
        auto it = days.find({l, d});
        out += fmt::format(" {} |", it == days.end() ? "-" : cell(it->second, finished.size()));
      }
      out += '\n';
    }
    out += '\n';
  }
  // Each run adds a column, so the three lines grow side by side and are joined at the end.
  if (!finished.empty()) {
    std::string head = "| run |", rule = "| --- |", row = "| last first clear |";
    for (const CampaignRun* r : finished) {
      head += fmt::format(" {} |", r->name);
      rule += " --- |";
      const auto c = r->lastFirstClear();
      row += c ? fmt::format(" day {} (L{} D{}) |", *c->day, c->level, c->difficulty) : " - |";
    }
    out += head + '\n' + rule + '\n' + row + "\n\n";
  }
  if (!unfinished.empty())
    out += "Unfinished (no first-clear line): " + fmt::format("{}", fmt::join(unfinished, ", ")) +
           ".\n";
  return out;
}

}  // namespace qb::plot
