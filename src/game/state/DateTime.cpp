/*
 * Turns a calendar date into counts of days, seconds and milliseconds, each count built on the one
 * before. The conversions take the fields as they are; isValid is the separate check for a real
 * date and time.
 */
#include "game/state/DateTime.h"

#include <limits>

namespace qb::game {

int64_t DateTime::daysFromCivil(int y, int m, int d) {
  // Howard Hinnant's days_from_civil.
  int64_t yy = y - (m <= 2 ? 1 : 0);
  const int64_t era = (yy >= 0 ? yy : yy - 399) / 400;
  const int64_t yoe = yy - era * 400;
  // The year starts in March here, which puts the leap day last: 1 March gives 2 / 5 + 0 = 0, 29
  // February gives 1685 / 5 + 28 = 365.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool DateTime::isValid(int y, int m, int d, int hh, int mm, int ss) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  const int dim = kDays[m - 1] + (m == 2 && leap ? 1 : 0);
  return d <= dim && hh >= 0 && hh < 24 && mm >= 0 && mm < 60 && ss >= 0 && ss < 60;
}

int64_t DateTime::dayNumber() const {
  return daysFromCivil(year, month, day) - daysFromCivil(1, 1, 1);
}

int64_t DateTime::totalSeconds() const {
  return ((dayNumber() * 24 + hour) * 60 + minute) * 60LL + second;
}

int64_t DateTime::totalMilliseconds() const {
  const int64_t s = totalSeconds();
  // One below the quotient leaves room for the milliseconds added after the multiplication.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max() / 1000 - 1;
  if (s > kMax) return std::numeric_limits<int64_t>::max();
  if (s < -kMax) return std::numeric_limits<int64_t>::min();
  return s * 1000 + millisecond;
}

}  // namespace qb::game
