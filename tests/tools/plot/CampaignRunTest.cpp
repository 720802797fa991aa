// Reading a campaign run back from its JSON lines, including the lines a broken-off or noisy
// run leaves behind.
#include <gtest/gtest.h>

#include <sstream>

#include "plot/CampaignRun.h"
#include "support/TempDir.h"

using namespace qb::plot;

namespace {
CampaignRun parse(const std::string& text) {
  std::istringstream in(text);
  return parseCampaignRun(in, "seed-1");
}
}  // namespace

// Mixes usable lines with the kinds the parser passes over. A day line needs only integer day,
// level and difficulty, so the second one counts although it has no money or fights and carries an
// unknown key.
TEST(CampaignRun, ReadsDaysAndFirstClearsAndSkipsWhatIsNotACampaignLine) {
  const CampaignRun r = parse(
      "{\"day\":1,\"level\":1,\"difficulty\":2,\"money\":5,\"fights\":3,\"buys\":0}\n"
      "text: a stray log line\n"
      "\n"
      "{\"day\":2,\"level\":2,\"difficulty\":3,\"extra\":[1]}\n"
      "{\"day\":3,\"level\":\"2\",\"difficulty\":3}\n"  // a string is no level
      "{\"day\":3,\"level\":2,\"difficulty\":9}\n"      // there are five difficulties
      "{\"firstClear\":[{\"level\":1,\"difficulty\":1,\"day\":1,\"fights\":1},"
      "{\"level\":1,\"difficulty\":2,\"day\":2,\"fights\":4},"
      "{\"level\":2,\"difficulty\":1,\"day\":2,\"fights\":6},"
      "{\"level\":2,\"difficulty\":2,\"day\":null,\"fights\":null}]}\n"
      "{\"day\":4,\"level\":2,\"diffic");  // cut short by a kill
  ASSERT_EQ(r.days.size(), 2u);
  EXPECT_EQ(r.days[0].day, 1);
  EXPECT_EQ(r.days[1].level, 2);
  // The stray text, the string level, difficulty 9 and the cut-off last line make four; the blank
  // line is passed over uncounted.
  EXPECT_EQ(r.skippedLines, 4);
  ASSERT_TRUE(r.finished());
  ASSERT_EQ(r.firstClear->size(), 4u);
  // A null day or fights leaves its optional empty but keeps the entry, which is why the list
  // above still has four.
  EXPECT_FALSE((*r.firstClear)[3].day);
  EXPECT_FALSE((*r.firstClear)[3].fights);
  EXPECT_EQ((*r.firstClear)[1].fights, 4);
  // Two stages first cleared on day 2: the further one is the last.
  const auto last = r.lastFirstClear();
  // Level 1 difficulty 2 and level 2 difficulty 1 share day 2. The tie goes to the entry listed
  // later, so this result depends on the order of the firstClear array.
  ASSERT_TRUE(last);
  EXPECT_EQ(*last->day, 2);
  EXPECT_EQ(last->level, 2);
  EXPECT_EQ(last->difficulty, 1);
}

TEST(CampaignRun, KeepsDaysInOrderWithTheLaterOfATwicePrintedDay) {
  const CampaignRun r = parse(
      "{\"day\":2,\"level\":1,\"difficulty\":4}\n"
      "{\"day\":1,\"level\":1,\"difficulty\":1}\n"
      "{\"day\":2,\"level\":1,\"difficulty\":5}\n");
  ASSERT_EQ(r.days.size(), 2u);
  EXPECT_EQ(r.days[0].day, 1);
  // Day 2 came first with difficulty 4 and again with 5; the value from the later line must
  // survive the sort.
  EXPECT_EQ(r.days[1].difficulty, 5);
  // Without a firstClear line the run counts as unfinished, and there is no last clear to report.
  EXPECT_FALSE(r.finished());
  EXPECT_FALSE(r.lastFirstClear());
}

TEST(CampaignRun, ProgressCountsADifficultyAsAFifthOfALevel) {
  struct Case {
    int level, difficulty;
    double progress;
  };
  // Level 2 difficulty 3 is one full level plus 3/5, so 1.6. Level 0 must give 0, not the -1 that
  // the plain formula would yield.
  for (const Case c :
       {Case{0, 0, 0.0}, Case{1, 1, 0.2}, Case{1, 5, 1.0}, Case{2, 3, 1.6}, Case{12, 5, 12.0}})
    EXPECT_DOUBLE_EQ((DayPoint{1, c.level, c.difficulty}.progress()), c.progress)
        << c.level << "/" << c.difficulty;
}

TEST(CampaignRun, FileIsNamedAfterItsStemAndAMissingOneIsAnError) {
  qb::test::TempDir dir("plot");
  dir.write("seed-4.jsonl", "{\"day\":1,\"level\":1,\"difficulty\":1}\n");
  CampaignRun r;
  std::string error;
  ASSERT_TRUE(readCampaignRun((dir / "seed-4.jsonl").string(), r, error)) << error;
  EXPECT_EQ(r.name, "seed-4");
  EXPECT_EQ(r.days.size(), 1u);
  // The failed read must return false and put the path in the error.
  EXPECT_FALSE(readCampaignRun((dir / "seed-9.jsonl").string(), r, error));
  EXPECT_NE(error.find("seed-9.jsonl"), std::string::npos) << error;
}
