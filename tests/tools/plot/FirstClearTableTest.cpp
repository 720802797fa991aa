// The first-clear table over a group of runs: ranges, partial clears, never-cleared stages and
// runs that did not finish.
#include <gtest/gtest.h>

#include "plot/FirstClearTable.h"

using namespace qb::plot;

namespace {
// A finished run over two levels of two difficulties; 0 is a stage never cleared.
CampaignRun run(std::string name, std::vector<int> days) {
  CampaignRun r;
  r.name = std::move(name);
  r.firstClear.emplace();
  for (int i = 0; i < 4; ++i) {
    FirstClear c{i / 2 + 1, i % 2 + 1, {}, {}};
    if (days[i]) c.day = days[i];
    r.firstClear->push_back(c);
  }
  return r;
}
}  // namespace

TEST(FirstClearTable, CellsGiveTheDayRangeOverTheFinishedRuns) {
  Series s{"ads off",
           {run("seed-1", {1, 2, 4, 0}), run("seed-2", {1, 3, 5, 0}), run("seed-3", {1, 3, 0, 0})}};
  CampaignRun broken;  // broke off before its first-clear line
  broken.name = "seed-4";
  broken.days.push_back({1, 1, 1});
  s.runs.push_back(broken);
  const std::string t = firstClearTable(s);
  EXPECT_NE(t.find("ads off (3 finished runs)"), std::string::npos) << t;
  EXPECT_NE(t.find("| level | D1 | D2 |\n| --- | --- | --- |\n"), std::string::npos) << t;
  EXPECT_NE(t.find("| 1 | 1 | 2-3 |\n"), std::string::npos) << t;
  EXPECT_NE(t.find("| 2 | 4-5 (2/3) | - |\n"), std::string::npos) << t;
  EXPECT_NE(t.find("| run | seed-1 | seed-2 | seed-3 |\n"), std::string::npos) << t;
  EXPECT_NE(t.find("| last first clear | day 4 (L2 D1) | day 5 (L2 D1) | day 3 (L1 D2) |"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("Unfinished (no first-clear line): seed-4."), std::string::npos) << t;
}

TEST(FirstClearTable, RunsThatClearedNothingShowDashes) {
  const std::string t = firstClearTable({"ads instant", {run("seed-1", {0, 0, 0, 0})}});
  EXPECT_NE(t.find("| 1 | - | - |\n| 2 | - | - |\n"), std::string::npos) << t;
  EXPECT_NE(t.find("| last first clear | - |"), std::string::npos) << t;
}
