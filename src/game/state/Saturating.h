#pragma once
// The one way to do arithmetic on a figure that comes from the save or grows with play
// (levels, hit points, counters, money): the result stops at the 32-bit limits instead of
// wrapping, so a record at the edge (a level of 2,147,483,647, a negative damage) plays on
// with the largest or smallest figure rather than flipping sign.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace qb::game::sat {

inline constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
inline constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

// v within the 32-bit range.
constexpr int32_t clamp(int64_t v) { return static_cast<int32_t>(std::clamp(v, kMin, kMax)); }

// a + b, for any two figures of 32 bits and any delta (beyond +-2^32 the sum saturates anyway,
// so the delta is held there first and the 64-bit sum cannot overflow).
constexpr int32_t add(int64_t a, int64_t b) {
  constexpr int64_t kReach = int64_t{1} << 32;
  return clamp(std::clamp(a, -kReach, kReach) + std::clamp(b, -kReach, kReach));
}

// a × b of two 32-bit figures.
constexpr int32_t mul(int32_t a, int32_t b) { return clamp(int64_t{a} * b); }

// ++v, stopping at the largest figure.
constexpr void inc(int32_t& v) { v = add(v, 1); }

}  // namespace qb::game::sat
