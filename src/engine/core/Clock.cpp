/*
 * Supplies local calendar time through a replaceable process-wide clock; installing null brings
 * the system clock back.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace qb::engine {

LocalDateTime SystemDateClock::now() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

namespace {
std::shared_ptr<DateClock>& current() {
  static std::shared_ptr<DateClock> c = std::make_shared<SystemDateClock>();
  return c;
}
}  // namespace

DateClock& dateClock() { return *current(); }
void setDateClock(std::shared_ptr<DateClock> clock) {
  current() = clock ? std::move(clock) : std::make_shared<SystemDateClock>();
}

}  // namespace qb::engine
