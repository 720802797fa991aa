// The targets table from made-up runs: each verdict follows its value, and a run that never
// got there is shown as such rather than as a pass.
#include <gtest/gtest.h>

#include "plot/Targets.h"

namespace qb::plot {
namespace {
using nlohmann::json;

// A run of `days` days that first clears its last stage (level 1 of one) on `last`, holding
// `diamonds` each day and paying `price` in diamonds on the days listed.
TargetRun run(int days, std::optional<int> last, int64_t diamonds = 0, int64_t price = 0,
              std::vector<int> buyDays = {}) {
  TargetRun r;
  for (int d = 1; d <= days; ++d) {
    json line = {{"day", d},
                 {"diamonds", diamonds},
                 {"weapon", 2},
                 {"owned", {1, 2}},
                 {"moneyBy", {{"fights", 60}, {"away", 40}}},
                 {"stages", {{"1-1", {1, 2}}}},
                 {"endlessWave", 30},
                 {"endlessEnded", true},
                 {"bestWave", 30}};
    json buys = json::array();
    if (std::find(buyDays.begin(), buyDays.end(), d) != buyDays.end()) buys.push_back(price);
    line["diamondBuys"] = buys;
    r.days.push_back(line);
  }
  json fc = json::array();
  for (int k = 1; k <= 5; ++k)
    fc.push_back({{"level", 1},
                  {"difficulty", k},
                  {"day", k == 5 ? (last ? json(*last) : json()) : json(1)}});
  r.firstClear = json{{"firstClear", fc}};
  r.seconds = 50;
  return r;
}

std::string rowOf(const std::string& table, const std::string& start) {
  const size_t at = table.find("| " + start);
  return at == std::string::npos ? "" : table.substr(at, table.find('\n', at) - at);
}

TEST(Targets, EachRowShowsItsValuesAndItsVerdict) {
  TargetInputs in;
  in.soldWeapons = {2, 3};
  in.bundleWave = 30;
  in.starterEndless = {14, 15, 0};
  in.runs["60/off"] = {run(60, 30, 5000, 1000, {10}), run(60, 44), run(60, std::nullopt)};
  const std::string t = targetsTable(in);
  EXPECT_NE(rowOf(t, "last first clear (60/off)").find("| 30 | 44 | not by 60 | **missed** |"),
            std::string::npos)
      << t;
  EXPECT_NE(rowOf(t, "weapon 2 bought").find("met"), std::string::npos);
  EXPECT_NE(rowOf(t, "weapon 3 bought").find("**missed**"), std::string::npos);
  EXPECT_NE(rowOf(t, "money from fights").find("60 %"), std::string::npos);
  EXPECT_NE(rowOf(t, "money from fights").find("| met |"), std::string::npos);
  // 5000 held against a next price of 1000 for nine days, then against the last price paid.
  EXPECT_NE(rowOf(t, "days diamonds held").find("| 60 d |"), std::string::npos) << t;
  EXPECT_NE(rowOf(t, "endless wave 30").find("day 1"), std::string::npos);
  EXPECT_NE(rowOf(t, "endless wave 30").find("**missed**"), std::string::npos);
  EXPECT_NE(rowOf(t, "endless with the starting weapon").find("| 14 | 15 | did not end |"),
            std::string::npos)
      << t;
  EXPECT_NE(rowOf(t, "fights lost, levels 1-1").find("| 120 | 120 | 120 | met |"),
            std::string::npos)
      << t;
}

TEST(Targets, VideosShortenTheCampaignByAShareOfItsLength) {
  TargetInputs in;
  in.runs["60/off"] = {run(60, 40), run(60, 30)};
  in.runs["60/3"] = {run(60, 34), run(60, 27)};
  in.runs["60/instant"] = {run(60, 20), run(60, 20)};
  const std::string t = targetsTable(in);
  const std::string three = rowOf(t, "campaign shorter with 3 videos, 60 min");
  EXPECT_NE(three.find("| 15 % | 10 % |"), std::string::npos) << t;
  EXPECT_NE(three.find("met"), std::string::npos);
  const std::string all = rowOf(t, "campaign shorter with instant videos, 60 min");
  EXPECT_NE(all.find("| 50 % | 33 % |"), std::string::npos) << t;
  EXPECT_NE(all.find("**missed**"), std::string::npos);
}

}  // namespace
}  // namespace qb::plot
