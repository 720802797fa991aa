#pragma once
// A local wall-clock date and time to the millisecond, with no time zone. The default value
// is 0001-01-01 00:00:00.
#include <cstdint>

#include "engine/core/Clock.h"

namespace qb::game {

struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

  static DateTime from(const engine::LocalDateTime& t) {
    return {t.year, t.month, t.day, t.hour, t.minute, t.second, 0};
  }
  // Milliseconds since 0001-01-01 00:00 as plain wall-clock values (saturating past the
  // 64-bit range, some 292 million years on).
  int64_t totalMilliseconds() const;
  // Whole seconds since 0001-01-01 00:00 (the milliseconds dropped), for any year an int holds.
  int64_t totalSeconds() const;
  // Days since 0001-01-01 of the date.
  int64_t dayNumber() const;
  // Days since 1970-01-01 of a proleptic Gregorian date.
  static int64_t daysFromCivil(int y, int m, int d);
  // Any year from 1 on that an int holds: a clock may show years past 9999.
  static bool isValid(int y, int m, int d, int hh, int mm, int ss);

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace qb::game
