#include <gtest/gtest.h>

#include "game/progression/garden.h"

namespace qb::game {
namespace {

TEST(garden, ThePlotArrayIsSizedToThePlotsOnLoad) {
  struct Case {
    std::optional<std::vector<int32_t>> stored;
    std::vector<int32_t> sized;
  };
  const Case cases[] = {
      {std::nullopt, {-1, -1, -1, -1}},            // a new game
      {std::vector<int32_t>{}, {-1, -1, -1, -1}},  // stored before the first plant
      {std::vector<int32_t>{3, 99}, {3, 99, -1, -1}},
      {std::vector<int32_t>{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},  // extras kept
  };
  for (const Case& c : cases) {
    SaveInfo s;
    s.plantPosRelId = c.stored;
    garden::sizePlots(s, 4);
    EXPECT_EQ(*s.plantPosRelId, c.sized);
  }
}

TEST(garden, PlotsAreTakenAndFreedFirstFirst) {
  SaveInfo s;
  EXPECT_EQ(garden::placePlot(s, 2, 3), 0);
  EXPECT_EQ(garden::placePlot(s, 5, 3), 1);
  EXPECT_EQ(garden::placePlot(s, 2, 3), 2);
  EXPECT_EQ(garden::placePlot(s, 1, 3), -1);  // full: the plant stands nowhere
  EXPECT_EQ(garden::clearPlot(s, 2), 0);
  EXPECT_EQ(garden::clearPlot(s, 7), -1);
  EXPECT_EQ(*s.plantPosRelId, (std::vector<int32_t>{-1, 5, 2}));
}

// A clock set back lengthens the wait: a plant sown ahead of the clock ripens at its own end,
// not sooner, whatever the clock did in between.
TEST(garden, ASowingAheadOfTheClockWaitsForItsOwnEnd) {
  const Plant p{0, 1000, 1300};
  for (int now : {500, 999, 1000, 1299}) {
    SCOPED_TRACE(now);
    EXPECT_FALSE(garden::ripe(p, now));
    EXPECT_EQ(garden::stage(p, now), now < 1100 ? 0 : now < 1200 ? 1 : 2);
  }
  EXPECT_TRUE(garden::ripe(p, 1300));
}

TEST(garden, GrowthGoesFromSeedToRipe) {
  const Plant p{0, 0, 300};
  EXPECT_EQ(garden::stage(p, -5), 0);
  EXPECT_EQ(garden::stage(p, 99), 0);
  EXPECT_EQ(garden::stage(p, 100), 1);
  EXPECT_EQ(garden::stage(p, 200), 2);
  EXPECT_EQ(garden::stage(p, 299), 2);
  EXPECT_EQ(garden::stage(p, 300), 3);
  EXPECT_EQ(garden::stage(Plant{0, 10, 10}, 10), 3);  // no growth time: ripe at once
}

TEST(garden, PlotsShowThePlantsOfTheirKindInListOrder) {
  SaveInfo s;
  s.plantTa.list = std::vector<Plant>{{2, 0, 1}, {5, 0, 2}, {2, 0, 3}};
  s.plantPosRelId = std::vector<int32_t>{2, -1, 99, 2, 5, 2};
  const auto on = garden::plotPlants(s, 6);
  ASSERT_EQ(on.size(), 6u);
  EXPECT_EQ(on[0], &(*s.plantTa.list)[0]);
  EXPECT_EQ(on[1], nullptr);
  EXPECT_EQ(on[2], nullptr);
  EXPECT_EQ(on[3], &(*s.plantTa.list)[2]);
  EXPECT_EQ(on[4], &(*s.plantTa.list)[1]);
  EXPECT_EQ(on[5], nullptr);  // more plots of the kind than plants
}

}  // namespace
}  // namespace qb::game
