// A short campaign played through the real screens: its day lines and first-clear table hold
// what they claim, and the save it kept reads back as the last line says.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/resources/Resources.h"
#include "game/automation/Campaign.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace qb::game {
namespace {

struct CampaignRun {
  engine::Resources::ScopedRoot assets{std::string(QB_SOURCE_DIR) + "/assets"};
  test::TempDir dir{"campaign"};
  std::ostringstream out;
  bool ok = false;
  std::vector<nlohmann::json> lines;
  std::string error;

  explicit CampaignRun(CampaignOptions o) {
    o.dataDir = dir.path;
    Campaign c(o);
    ok = c.run(out);
    error = c.error();
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  }
  ~CampaignRun() { engine::setDateClock(nullptr); }
};

TEST(CampaignFlow, ShortRunWritesADayLineEachDayAndTheFirstClearsLast) {
  for (int videos : {0, 2, kEveryVideo}) {
    SCOPED_TRACE(videos);
    const bool ads = videos != 0;
    CampaignOptions o;
    o.days = 3;
    o.minutesPerDay = 8;
    o.videosPerDay = videos;
    CampaignRun r(o);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.lines.size(), 4u);
    int lastLevel = 0, lastDiff = 0, fights = 0;
    for (int d = 0; d < 3; ++d) {
      const auto& l = r.lines[d];
      EXPECT_EQ(l["day"], d + 1);
      for (const char* k : {"money", "diamonds", "level", "difficulty", "fights", "buys", "weapon",
                            "weaponLevel", "cityLevel", "videos"})
        ASSERT_TRUE(l.contains(k) && l[k].is_number_integer()) << k;
      ASSERT_TRUE(l["wall"].is_array() && l["wall"].size() == 5u);
      // The weapon in hand is one of those owned, and the starting one stays.
      ASSERT_TRUE(l["owned"].is_array() && !l["owned"].empty());
      EXPECT_EQ(l["owned"][0], 1);
      EXPECT_NE(std::find(l["owned"].begin(), l["owned"].end(), l["weapon"]), l["owned"].end());
      EXPECT_GE(l["weaponLevel"].get<int>(), 1);
      // Videos are watched exactly when they are at hand, as many as the day allows.
      EXPECT_EQ(l["videos"].get<int>() > 0, ads);
      if (videos > 0) {
        EXPECT_LE(l["videos"].get<int>(), videos);
      }
      // Each day's fights by stage, and its income by source, add up to the day's.
      int tally = 0;
      for (const auto& [stage, wl] : l["stages"].items())
        tally += wl[0].get<int>() + wl[1].get<int>();
      EXPECT_EQ(tally, l["fights"].get<int>());
      for (const char* by : {"moneyBy", "diamondsBy"}) {
        ASSERT_EQ(l[by].size(), 6u) << by;
        for (const auto& [source, amount] : l[by].items())
          EXPECT_GE(amount.get<int64_t>(), 0) << source;
      }
      EXPECT_GT(l["moneyBy"]["fights"].get<int64_t>(), 0);
      EXPECT_TRUE(l["endlessWave"].is_number_integer());
      EXPECT_GE(l["money"].get<int64_t>(), 0);
      EXPECT_GE(l["diamonds"].get<int64_t>(), 0);
      // Progress is never lost between days.
      const int lv = l["level"], df = l["difficulty"];
      EXPECT_GE(lv * 10 + df, lastLevel * 10 + lastDiff);
      lastLevel = lv;
      lastDiff = df;
      fights += l["fights"].get<int>();
    }
    EXPECT_GT(fights, 0);
    // Money was spent by value: something beyond the starting weapon's first level was bought.
    const auto& last = r.lines[2];
    int walls = 0;
    for (const auto& w : last["wall"]) walls += w.get<int>();
    EXPECT_TRUE(last["weapon"] != 1 || last["weaponLevel"] > 1 || walls > 0) << last.dump();
    // Every stage once; a stage counted cleared is one the day lines reached.
    const auto& fc = r.lines[3]["firstClear"];
    ASSERT_TRUE(fc.is_array());
    EXPECT_EQ(fc.size() % 5, 0u);
    int cleared = 0;
    for (const auto& e : fc) {
      if (e["day"].is_null()) {
        EXPECT_TRUE(e["fights"].is_null());
        continue;
      }
      ++cleared;
      EXPECT_LE(e["day"].get<int>(), 3);
      EXPECT_LE(e["fights"].get<int>(), fights);
      EXPECT_LE(e["level"].get<int>() * 10 + e["difficulty"].get<int>(), lastLevel * 10 + lastDiff);
    }
    // The bot wins the first stage within a day's few minutes.
    EXPECT_GT(cleared, 0);
    EXPECT_EQ(fc[0]["day"], 1);
  }
}

// A video takes its length out of the day (a fight waits for it), so a floating offer, on
// screen for 25 s, pays one video and not one for each second it stays.
TEST(CampaignFlow, VideosTakeTheirLengthOutOfTheDay) {
  CampaignOptions o;
  o.days = 1;
  o.minutesPerDay = 4;
  o.videosPerDay = kEveryVideo;
  o.videoSeconds = 60;
  CampaignRun r(o);
  ASSERT_TRUE(r.ok) << r.error;
  const auto& day = r.lines.at(0);
  const double played = day["minutesPlayed"].get<double>() * 60;
  const int videos = day["videos"];
  EXPECT_GE(played, o.minutesPerDay * 60);
  EXPECT_GT(videos, 2);
  EXPECT_GE(played, videos * o.videoSeconds);
}

// Once the monster tower stands, a run of the endless cove is part of each day; one still going
// at the limit is left, and its waves stand as the record.
TEST(CampaignFlow, TheEndlessRunOfTheDayIsPlayedAndItsWavesKept) {
  test::TempDir dir{"campaign"};
  {
    auto h = test::GameHarness::savedGame({dir.path});
    h->save().monsterTa.unLock = 1;
    h->quit();
  }
  engine::Resources::ScopedRoot assets{std::string(QB_SOURCE_DIR) + "/assets"};
  CampaignOptions o;
  o.days = 1;
  o.minutesPerDay = 3;
  o.endlessLimitSeconds = 45;
  o.videosPerDay = 0;
  o.dataDir = dir.path;
  Campaign c(o);
  std::ostringstream out;
  ASSERT_TRUE(c.run(out)) << c.error();
  const nlohmann::json& day = c.days().at(0);
  EXPECT_GT(day["endlessWave"].get<int>(), 1);
  EXPECT_EQ(day["bestWave"], day["endlessWave"]);
  EXPECT_GT(day["endlessKills"].get<int>(), 0);
  // Left before its end, the run paid nothing.
  EXPECT_EQ(day["moneyBy"]["endless"], 0);
  engine::setDateClock(nullptr);
}

// The checks the player makes as it goes stop the run at the first broken one.
TEST(CampaignFlow, ABalanceBelowZeroStopsTheRunWithOneLine) {
  test::TempDir dir{"campaign"};
  {
    auto h = test::GameHarness::savedGame({dir.path});
    h->save().Money.set(-5);
    h->quit();
  }
  engine::Resources::ScopedRoot assets{std::string(QB_SOURCE_DIR) + "/assets"};
  CampaignOptions o;
  o.days = 1;
  o.minutesPerDay = 2;
  o.dataDir = dir.path;
  Campaign c(o);
  std::ostringstream out;
  EXPECT_FALSE(c.run(out));
  EXPECT_NE(c.error().find("a balance went negative: money -5"), std::string::npos) << c.error();
  EXPECT_TRUE(out.str().empty());
  engine::setDateClock(nullptr);
}

TEST(CampaignFlow, ASaveThatCannotBeOpenedIsOneErrorAndNoLines) {
  engine::Resources::ScopedRoot assets{std::string(QB_SOURCE_DIR) + "/assets"};
  test::TempDir dir{"campaign"};
  dir.write("taken", "a file where the folder should be");
  CampaignOptions o;
  o.days = 1;
  o.dataDir = dir.path / "taken";
  Campaign c(o);
  std::ostringstream out;
  EXPECT_FALSE(c.run(out));
  EXPECT_FALSE(c.error().empty());
  EXPECT_TRUE(out.str().empty());
  engine::setDateClock(nullptr);
}

}  // namespace
}  // namespace qb::game
