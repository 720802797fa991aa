#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/state/GameData.h"

using namespace qb::game;

TEST(GameDataTime, SecondsSince2020TruncateTowardZero) {
  struct Case {
    DateTime d;
    int seconds;
  };
  // Truncation shows just before the epoch: half a second early gives -0.5 and so 0, and 1.5
  // seconds early gives -1, where rounding down would give -1 and -2.
  const Case cases[] = {
      {{2020, 1, 1, 0, 0, 0, 0}, 0},
      {{2020, 1, 1, 0, 0, 59, 900}, 59},
      {{2020, 1, 2, 0, 0, 0, 0}, 86400},
      {{2019, 12, 31, 23, 59, 59, 500}, 0},  // half a second before
      {{2019, 12, 31, 23, 59, 58, 500}, -1},
      {{2021, 3, 1, 0, 0, 0, 0}, 366 * 86400 + 59 * 86400},  // 2020 is a leap year
      {{2088, 1, 19, 3, 14, 7, 0}, 2147483647},              // the 32-bit limit
      {{2200, 1, 1, 0, 0, 0, 0}, 2147483647},                // saturates beyond it
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameData::date2Second(c.d), c.seconds) << GameData::formatDateStr(c.d);
  EXPECT_EQ(GameData::date2020, (DateTime{2020, 1, 1}));
}

TEST(GameDataTime, NowAndNewDayFollowTheLocalDateClock) {
  auto clock =
      std::make_shared<qb::engine::FixedDateClock>(qb::engine::LocalDateTime{2024, 3, 1, 0, 0, 5});
  qb::engine::setDateClock(clock);
  EXPECT_EQ(GameData::getNowSecond(), GameData::date2Second({2024, 3, 1, 0, 0, 5}));
  const bool echo = qb::engine::Log::echo();
  qb::engine::Log::setEcho(false);
  struct Case {
    const char* date;
    bool newDay;
  };
  // Calendar days are compared, not elapsed hours: 2024-02-29 10:00 is only about 14 hours before
  // the clock, yet counts as a new day. A future date does not, while an empty or unreadable text
  // does.
  const Case cases[] = {
      {"", true},           {"2024-03-01 23:59:59", false},  // today
      {"2024-3-1", false},  {"2024-02-29 10:00:00", true},   // yesterday, across the month
      {"2023-12-31", true}, {"2024-03-02", false},           // tomorrow
      {"not a date", true},
  };
  // EXPECT lets a failing case go on, so the echo flag and the clock below are still restored.
  for (const Case& c : cases) EXPECT_EQ(GameData::calaIsNewDay(c.date), c.newDay) << c.date;
  qb::engine::Log::setEcho(echo);
  qb::engine::setDateClock(nullptr);
}

TEST(GameDataTime, DateTextsFormatAndParse) {
  EXPECT_EQ(GameData::formatDateStr({2021, 3, 4, 5, 6, 7}), "2021-03-04 05:06:07");
  EXPECT_EQ(GameData::formatDateStr({2021, 3, 4, 21, 0, 0}), "2021-03-04 21:00:00");
  struct Case {
    const char* text;
    std::optional<DateTime> d;
  };
  const Case cases[] = {
      {"2021-03-04 05:06:07", DateTime{2021, 3, 4, 5, 6, 7}},
      {"2020-1-1", DateTime{2020, 1, 1}},
      {"2021/3/4 5:06", DateTime{2021, 3, 4, 5, 6, 0}},
      {"2021-03-04T05:06:07.25", DateTime{2021, 3, 4, 5, 6, 7, 250}},
      {" 2024-02-29 ", DateTime{2024, 2, 29}},
      {"2023-02-29", std::nullopt},
      {"2021-13-01", std::nullopt},
      {"2021-03-04 24:00:00", std::nullopt},
      {"2021-03-04 05:06:07 extra", std::nullopt},
      {"20210304", std::nullopt},
      {"10000-01-01 00:00:00", DateTime{10000, 1, 1}},  // the clock may show years past 9999
      {"2147483647-12-31 23:59:59", DateTime{2147483647, 12, 31, 23, 59, 59}},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(GameData::parseDate(c.text), c.d) << c.text;
}

// At the end of 9999 the next day is a new day once, and the day after it is not new again:
// the daily bundle comes once per calendar day for any year the clock can show.
TEST(GameDataTime, DayChangesCountOncePerDayForAnyYear) {
  struct Case {
    qb::engine::LocalDateTime now;
    const char* last;
    bool newDay;
  };
  const Case cases[] = {
      {{9999, 12, 31, 23, 59, 59}, "9999-12-31 23:59:50", false},
      {{10000, 1, 1, 0, 0, 1}, "9999-12-31 23:59:50", true},
      {{10000, 1, 1, 0, 0, 9}, "10000-01-01 00:00:01", false},
      {{2147483647, 12, 31, 0, 0, 0}, "2147483647-12-31 00:00:00", false},
      {{2147483647, 12, 31, 0, 0, 0}, "2147483647-12-30 23:00:00", true},
      {{2024, 1, 1, 0, 0, 0}, "10000-01-01 00:00:01", false},  // set back: no new day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    qb::engine::setDateClock(std::make_shared<qb::engine::FixedDateClock>(c.now));
    EXPECT_EQ(GameData::calaIsNewDay(c.last), c.newDay);
    // What the game stores as the date of today reads back as today.
    const std::string today = GameData::formatDateStr(DateTime::from(c.now));
    EXPECT_FALSE(GameData::calaIsNewDay(today)) << today;
  }
  EXPECT_EQ(GameData::date2Second({2147483647, 12, 31, 23, 59, 59, 999}), 2147483647);
  qb::engine::setDateClock(nullptr);
}
