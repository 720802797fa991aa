// The time base and date texts of GameData.
#include <fmt/format.h>

#include <charconv>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/state/GameData.h"

namespace qb::game {

int GameData::date2Second(const DateTime& date) {
  // In whole seconds, so no year overflows; the milliseconds only move a time before 2020
  // toward zero (half a second before it is 0).
  int64_t s = date.totalSeconds() - date2020.totalSeconds();
  if (s < 0 && date.millisecond > 0) ++s;
  return truncate(static_cast<double>(s));
}

int GameData::getNowSecond() { return date2Second(DateTime::from(engine::dateClock().now())); }

namespace {
// Reads an unsigned number of 1..maxDigits digits at p.
bool number(std::string_view s, size_t& p, int maxDigits, int& out) {
  size_t start = p;
  while (p < s.size() && p - start < static_cast<size_t>(maxDigits) && s[p] >= '0' && s[p] <= '9')
    ++p;
  if (p == start) return false;
  return std::from_chars(s.data() + start, s.data() + p, out).ec == std::errc{};
}
bool accept(std::string_view s, size_t& p, std::string_view chars) {
  if (p < s.size() && chars.find(s[p]) != std::string_view::npos) {
    ++p;
    return true;
  }
  return false;
}
}  // namespace

std::optional<DateTime> GameData::parseDate(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  DateTime d;
  size_t p = 0;
  // Up to ten digits of year: whatever year the clock shows, its own date reads back.
  if (!number(s, p, 10, d.year) || !accept(s, p, "-/.") || !number(s, p, 2, d.month)) return {};
  if (!accept(s, p, "-/.") || !number(s, p, 2, d.day)) return {};
  if (p < s.size()) {
    if (!accept(s, p, " T")) return {};
    while (accept(s, p, " ")) {
    }
    if (!number(s, p, 2, d.hour) || !accept(s, p, ":") || !number(s, p, 2, d.minute)) return {};
    if (accept(s, p, ":")) {
      if (!number(s, p, 2, d.second)) return {};
      if (accept(s, p, ".")) {
        size_t start = p;
        int frac = 0;
        if (!number(s, p, 3, frac)) return {};
        for (size_t n = p - start; n < 3; ++n) frac *= 10;
        d.millisecond = frac;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
      }
    }
    if (p != s.size()) return {};
  }
  if (!DateTime::isValid(d.year, d.month, d.day, d.hour, d.minute, d.second)) return {};
  return d;
}

// Drops the milliseconds; parseDate reads the result back for years of up to four digits.
std::string GameData::formatDateStr(const DateTime& dt) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", dt.year, dt.month, dt.day, dt.hour,
                     dt.minute, dt.second);
}

bool GameData::calaIsNewDay(std::string_view dateStr) {
  if (dateStr.empty()) return true;
  auto d = parseDate(dateStr);
  if (!d) {
    engine::Log::error("calaIsNewDay: the last login date is not a date; counting a new day");
    return true;
  }
  // Day numbers in 64 bits: no year of the clock overflows or compares wrongly.
  const auto now = engine::dateClock().now();
  return DateTime{now.year, now.month, now.day}.dayNumber() > d->dayNumber();
}

}  // namespace qb::game
