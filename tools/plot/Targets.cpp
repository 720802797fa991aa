/*
 * Turns the JSON lines of campaign runs into a markdown table in which each row compares a value
 * per run with a goal and ends in met or missed. readTargetRun keeps a run's day lines and its
 * first-clear line; targetsTable then picks the settings to report, and helpers for each group of
 * rows compute the cells and the verdict from those lines. The rows go through one Table, which
 * holds the text and the tally printed at the end. Its column count must be set before the header
 * is written, since the header and the rows all rely on it.
 */
#include "plot/Targets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace qb::plot {
namespace {
using nlohmann::json;

// A missing key, a null, a string or a fraction gives the fallback, so an incomplete day line
// still counts with its other values.
int intOf(const json& o, const char* key, int fallback = 0) {
  auto it = o.find(key);
  return it != o.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
int64_t sumOf(const json& o, const char* key) {
  int64_t s = 0;
  if (auto it = o.find(key); it != o.end() && it->is_object())
    for (const auto& [k, v] : it->items())
      if (v.is_number_integer()) s += v.get<int64_t>();
  return s;
}
int64_t partOf(const json& o, const char* key, const char* part) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_object()) return 0;
  auto p = it->find(part);
  return p != it->end() && p->is_number_integer() ? p->get<int64_t>() : 0;
}

// The first-clear day of a stage; none when never cleared.
std::optional<int> clearDay(const TargetRun& r, int level, int difficulty) {
  // A run without its first-clear line counts as having cleared nothing, even if its day lines
  // show progress. A matching entry must carry a "day" key, null for a stage never cleared,
  // because a const lookup cannot add one.
  if (!r.firstClear) return std::nullopt;
  for (const json& e : (*r.firstClear)["firstClear"])
    if (intOf(e, "level") == level && intOf(e, "difficulty") == difficulty && e["day"].is_number())
      return e["day"].get<int>();
  return std::nullopt;
}
// The highest level listed, cleared or not; 0 without a first-clear line.
int levelCount(const TargetRun& r) {
  int n = 0;
  if (r.firstClear)
    for (const json& e : (*r.firstClear)["firstClear"]) n = std::max(n, intOf(e, "level"));
  return n;
}

// Takes a copy because it sorts. An even count averages the middle two: 1, 2, 4, 9 gives 3.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::string fixed(double x, int digits = 0) {
  std::ostringstream o;
  o.setf(std::ios::fixed);
  o.precision(digits);
  o << x;
  return o.str();
}

struct Table {
  size_t seeds = 0;
  std::ostringstream out;
  int met = 0, missed = 0;

  void header() {
    out << "| target | goal |";
    for (size_t i = 0; i < seeds; ++i) out << " seed " << i + 1 << " |";
    out << " result |\n| --- | --- |";
    for (size_t i = 0; i < seeds; ++i) out << " --- |";
    out << " --- |\n";
  }
  void row(const std::string& what, const std::string& goal, const std::vector<std::string>& cells,
           bool pass) {
    out << "| " << what << " | " << goal << " |";
    // A row with fewer cells than columns is filled up with "-", so settings with different
    // numbers of runs can share the table.
    for (size_t i = 0; i < seeds; ++i) out << " " << (i < cells.size() ? cells[i] : "-") << " |";
    out << (pass ? " met |" : " **missed** |") << "\n";
    ++(pass ? met : missed);
  }
};

std::string dayText(const std::optional<int>& d, int days) {
  return d ? std::to_string(*d) : "not by " + std::to_string(days);
}
int daysOf(const TargetRun& r) { return r.days.empty() ? 0 : intOf(r.days.back(), "day"); }

// Both bounds are inclusive. A hi of 10000 or more means no upper bound and a lo of 0 or less no
// lower one, which also changes the goal's wording: 0 and 74 read "before day 75". One run outside
// the bounds, or no runs at all, misses the row.
void lengthRow(Table& t, const std::vector<TargetRun>& runs, const std::string& what, int lo,
               int hi) {
  std::vector<std::string> cells;
  bool pass = !runs.empty();
  for (const TargetRun& r : runs) {
    const auto d = lastFirstClearDay(r);
    cells.push_back(dayText(d, daysOf(r)));
    // Not cleared in the days played counts as late: met only when that is allowed.
    const bool ok = d ? *d >= lo && *d <= hi : daysOf(r) >= hi && hi >= 10000;
    pass = pass && ok;
  }
  std::string goal = hi >= 10000 ? "day " + std::to_string(lo) + " or later"
                     : lo <= 0   ? "before day " + std::to_string(hi + 1)
                                 : "day " + std::to_string(lo) + "-" + std::to_string(hi);
  t.row(what, goal, cells, pass);
}

// The longest run of days the diamonds held exceed twice the price of the next diamond
// purchase (no purchase left: any holding above the last price paid counts).
int hoardDays(const TargetRun& r) {
  // Filled in the order of the day lines, which must be rising for the search below to find the
  // nearest purchase first. Prices under 100 are left out.
  std::vector<std::pair<int, int64_t>> buys;  // day, price
  for (const json& d : r.days)
    if (auto it = d.find("diamondBuys"); it != d.end() && it->is_array())
      for (const json& p : *it)
        if (p.is_number_integer() && p.get<int64_t>() >= 100)
          buys.push_back({intOf(d, "day"), p.get<int64_t>()});
  int streak = 0, longest = 0;
  for (const json& d : r.days) {
    const int day = intOf(d, "day");
    const int64_t held = d.value("diamonds", int64_t{0});
    // A purchase made on the day itself is already past, so the day is measured against the one
    // after it.
    std::optional<int64_t> next;
    for (const auto& [bd, price] : buys)
      if (bd > day) {
        next = price;
        break;
      }
    // After the last purchase the bar stays at twice its price. With one purchase of 1000 on day
    // 10, the bar is 2000 before and after it, so 5000 held throughout makes one unbroken streak.
    // Without purchases the floor of 200 below decides.
    const int64_t bar = next ? 2 * *next : buys.empty() ? 0 : 2 * buys.back().second;
    streak = held > std::max<int64_t>(bar, 200) ? streak + 1 : 0;
    longest = std::max(longest, streak);
  }
  return longest;
}

void settingRows(Table& t, const TargetInputs& in, const std::string& setting) {
  auto it = in.runs.find(setting);
  if (it == in.runs.end()) return;
  const std::vector<TargetRun>& runs = it->second;
  const std::string tag = " (" + setting + ")";
  lengthRow(t, runs, "last first clear" + tag, 25, 45);
  // At least 3 levels, so that each third below holds one or more. The first run speaks for all
  // runs of the setting.
  const int levels = runs.empty() ? 12 : std::max(levelCount(runs.front()), 3);
  for (int third = 0; third < 3; ++third) {
    // Integer division leaves no gap or overlap: 12 levels split into 1-4, 5-8 and 9-12, and 10
    // into 1-3, 4-6 and 7-10.
    const int from = third * levels / 3 + 1, to = (third + 1) * levels / 3;
    std::vector<std::string> cells;
    std::vector<double> v;
    for (const TargetRun& r : runs) {
      int losses = 0;
      for (const json& d : r.days)
        if (auto s = d.find("stages"); s != d.end() && s->is_object())
          for (const auto& [stage, wl] : s->items()) {
            // Reading stops at the hyphen, so stage "12-3" counts for level 12.
            const int level = std::atoi(stage.c_str());
            if (level >= from && level <= to && wl.is_array() && wl.size() == 2)
              losses += wl[1].get<int>();
          }
      cells.push_back(std::to_string(losses));
      v.push_back(losses);
    }
    t.row("fights lost, levels " + std::to_string(from) + "-" + std::to_string(to) + tag,
          "median 3 or more", cells, !v.empty() && median(v) >= 3);
  }
  for (int level = 4; level <= levels; ++level) {
    std::vector<std::string> cells;
    std::vector<double> v;
    for (const TargetRun& r : runs) {
      const auto d1 = clearDay(r, level, 1), d5 = clearDay(r, level, 5);
      // A run that lacks either clear shows "-" and stays out of the median instead of counting as
      // 0 days.
      if (d1 && d5) {
        cells.push_back(std::to_string(*d5 - *d1));
        v.push_back(*d5 - *d1);
      } else {
        cells.push_back("-");
      }
    }
    // More than half of the runs must have cleared both stages, 3 of 5 or 3 of 4, so that a few
    // fast runs cannot carry the verdict.
    t.row("days from " + std::to_string(level) + "-1 to " + std::to_string(level) + "-5" + tag,
          "median 1 or more", cells, v.size() * 2 > runs.size() && median(v) >= 1);
  }
  for (int id : in.soldWeapons) {
    std::vector<std::string> cells;
    int seeds = 0;
    for (const TargetRun& r : runs) {
      // The first day the weapon is listed as owned, so one held from the start shows as day 1.
      std::optional<int> bought;
      int carried = 0;
      for (const json& d : r.days) {
        if (!bought)
          for (const json& o : d.value("owned", json::array()))
            if (o == id) bought = intOf(d, "day");
        carried += intOf(d, "weapon") == id;
      }
      cells.push_back(bought ? "day " + std::to_string(*bought) + ", " + std::to_string(carried) +
                                   "d in hand"
                             : "-");
      seeds += bought && carried >= 1;
    }
    // The threshold is 3 runs however many there are, so a setting with fewer runs misses.
    t.row("weapon " + std::to_string(id) + " bought and carried" + tag, "3 of 5 seeds", cells,
          seeds >= 3);
  }
  {
    std::vector<std::string> cells;
    bool pass = !runs.empty();
    for (const TargetRun& r : runs) {
      int64_t all = 0, play = 0;
      for (const json& d : r.days) {
        all += sumOf(d, "moneyBy");
        play += partOf(d, "moneyBy", "fights") + partOf(d, "moneyBy", "endless");
      }
      // Taken over the whole run, not averaged by day; a run that earned nothing has a share of 0
      // and misses. The verdict uses the unrounded share, so 49.6 is shown as 50 % and still
      // misses.
      const double share = all > 0 ? 100.0 * static_cast<double>(play) / all : 0;
      cells.push_back(fixed(share) + " %");
      pass = pass && share >= 50;
    }
    t.row("money from fights" + tag, "50 % or more", cells, pass);
  }
  {
    std::vector<std::string> cells;
    bool pass = !runs.empty();
    for (const TargetRun& r : runs) {
      const int n = hoardDays(r);
      cells.push_back(std::to_string(n) + " d");
      pass = pass && n <= 7;
    }
    t.row("days diamonds held > 2x the next diamond price" + tag, "at most 7 in a row", cells,
          pass);
  }
  {
    std::vector<std::string> cells;
    bool pass = !runs.empty();
    for (const TargetRun& r : runs) {
      std::optional<int> day;
      for (const json& d : r.days)
        if (!day && intOf(d, "bestWave") >= in.bundleWave) day = intOf(d, "day");
      cells.push_back(day ? "day " + std::to_string(*day) : "never");
      // Never reaching the wave passes, since the goal only forbids reaching it too early.
      pass = pass && (!day || *day >= 20);
    }
    t.row("endless wave " + std::to_string(in.bundleWave) + " (bundle 3)" + tag, "day 20 or later",
          cells, pass);
  }
  for (const auto& [day, lo, hi] : {std::tuple{7, 25, 40}, std::tuple{45, 60, 120}}) {
    std::vector<std::string> cells;
    bool pass = !runs.empty();
    for (const TargetRun& r : runs) {
      const json* line = nullptr;
      for (const json& d : r.days)
        if (intOf(d, "day") == day) line = &d;
      // A run that has no line for this day fails the row, unlike a setting that is absent, which
      // adds no rows.
      if (!line) {
        cells.push_back("-");
        pass = false;
        continue;
      }
      const int w = intOf(*line, "endlessWave");
      const bool ended = line->value("endlessEnded", false);
      // A run marked "(left)" fails even when its wave lies within the bounds.
      cells.push_back(std::to_string(w) + (ended ? "" : " (left)"));
      pass = pass && ended && w >= lo && w <= hi;
    }
    t.row("endless run of day " + std::to_string(day) + tag,
          "ends on wave " + std::to_string(lo) + "-" + std::to_string(hi) + " within 30 min", cells,
          pass);
  }
}

void shorterRow(Table& t, const TargetInputs& in, int minutes, const std::string& videos,
                double most) {
  auto off = in.runs.find(std::to_string(minutes) + "/off");
  auto with = in.runs.find(std::to_string(minutes) + "/" + videos);
  if (off == in.runs.end() || with == in.runs.end()) return;
  std::vector<std::string> cells;
  bool pass = true;
  for (size_t i = 0; i < off->second.size() && i < with->second.size(); ++i) {
    // Runs are paired by position, so both settings must list their seeds in the same order; runs
    // without a partner are ignored.
    const auto a = lastFirstClearDay(off->second[i]), b = lastFirstClearDay(with->second[i]);
    // An unfinished campaign counts as one day longer than was played, 61 for 60 days.
    const double la = a ? *a : daysOf(off->second[i]) + 1,
                 lb = b ? *b : daysOf(with->second[i]) + 1;
    // From 40 days to 34 is 15 %; a longer campaign with videos gives a negative share. If only
    // the run with videos finished, the pair fails whatever the share, as the full length without
    // videos is unknown.
    const double shorter = la > 0 ? 100.0 * (la - lb) / la : 0;
    cells.push_back(fixed(shorter) + " %");
    // Neither finished in the days played: the videos shortened nothing measurable.
    pass = pass && (a || b ? a && shorter <= most * 100 : true);
  }
  t.row("campaign shorter with " + videos + " videos, " + std::to_string(minutes) + " min",
        "at most " + fixed(most * 100) + " %", cells, pass);
}
}  // namespace

TargetRun readTargetRun(const std::string& path) {
  TargetRun r;
  std::ifstream f(path);
  for (std::string line; std::getline(f, line);) {
    // With exceptions off, a broken line parses to a discarded value, which is not an object and
    // is skipped below. A file that cannot be opened gives an empty run.
    const json o = json::parse(line, nullptr, false);
    if (!o.is_object()) continue;
    if (o.contains("firstClear"))
      r.firstClear = o;
    else if (o.contains("day"))
      r.days.push_back(o);
  }
  return r;
}

// The day of difficulty 5 on the highest level listed, not the latest day in the list: none if
// that stage was never cleared, whatever else was.
std::optional<int> lastFirstClearDay(const TargetRun& r) {
  const int n = levelCount(r);
  return n > 0 ? clearDay(r, n, 5) : std::nullopt;
}

std::string targetsTable(const TargetInputs& in) {
  Table t;
  // The widest group sets the columns for the whole table.
  for (const auto& [setting, runs] : in.runs) t.seeds = std::max(t.seeds, runs.size());
  t.seeds = std::max(t.seeds, in.starterEndless.size());
  t.header();
  // The targets of the hour a day; a report of other play times shows its own settings.
  std::vector<std::string> detailed;
  for (const char* s : {"60/off", "60/3", "60/instant"})
    if (in.runs.contains(s)) detailed.push_back(s);
  if (detailed.empty())
    for (const auto& [setting, runs] : in.runs) detailed.push_back(setting);
  for (const std::string& s : detailed) settingRows(t, in, s);
  if (auto it = in.runs.find("30/off"); it != in.runs.end())
    lengthRow(t, it->second, "last first clear (30/off)", 0, 74);
  if (auto it = in.runs.find("120/off"); it != in.runs.end())
    lengthRow(t, it->second, "last first clear (120/off)", 15, 100000);
  for (int minutes : {20, 60, 120}) {
    shorterRow(t, in, minutes, "3", 0.2);
    shorterRow(t, in, minutes, "instant", 1.0 / 3);
  }
  if (!in.starterEndless.empty()) {
    std::vector<std::string> cells;
    bool pass = true;
    for (int w : in.starterEndless) {
      // A wave of 0 or less stands for a run that did not end, and misses.
      cells.push_back(w > 0 ? std::to_string(w) : "did not end");
      pass = pass && w > 0 && w <= 15;
    }
    t.row("endless with the starting weapon", "ends by wave 15", cells, pass);
  }
  {
    std::vector<std::string> cells;
    bool pass = true;
    for (const auto& [setting, runs] : in.runs)
      for (const TargetRun& r : runs) pass = pass && r.firstClear.has_value();
    // One verdict for all settings together, so only the first column is filled. It rests on the
    // first-clear line being present, not on any balance.
    cells.push_back(pass ? "every run finished" : "a run stopped");
    t.row("no balance below zero (a run stops at the first)", "every run", cells, pass);
  }
  if (auto it = in.runs.find("60/off"); it != in.runs.end()) {
    std::vector<std::string> cells;
    bool pass = true;
    for (const TargetRun& r : it->second) {
      cells.push_back(r.seconds >= 0 ? fixed(r.seconds) + " s" : "-");
      // The limit scales with the days played, 2 seconds a day: 120 for 60 days, 60 for 30. A
      // negative time means none was measured, and misses.
      pass = pass && r.seconds >= 0 && r.seconds < 120 * daysOf(r) / 60.0;
    }
    t.row("processor time of the run", "under 2 min for 60 days", cells, pass);
  }
  t.out << "\n" << t.met << " met, " << t.missed << " missed.\n";
  return t.out.str();
}

}  // namespace qb::plot
