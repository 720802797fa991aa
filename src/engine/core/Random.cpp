/*
 * Produces a 64-bit sequence from four words of state and maps its upper bits onto integer and
 * real ranges. Every draw advances the same state, so the number and order of draws decide what
 * later callers of a shared generator get.
 */
#include "engine/core/Random.h"

namespace qb::engine {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(uint64_t seed) {
  // splitmix() advances seed by reference, so the four words differ and cannot all be zero, a
  // state the generator would never leave.
  for (auto& w : s_) w = splitmix(seed);
}

// xoshiro256**
uint64_t Random::next() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting, since the span can exceed an int: -2000000000 to 2000000000 gives
  // 4000000000.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Lemire's multiply-shift with rejection: unbiased.
  uint64_t x = next() >> 32;
  uint64_t m = x * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span. For span 10 it is 6, so a low half of 0 to 5 is drawn again; one call
    // may therefore use several values of next().
    uint32_t threshold = static_cast<uint32_t>(-static_cast<uint32_t>(span) % span);
    while (low < threshold) {
      x = next() >> 32;
      m = x * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

float Random::range(float min, float max) {
  // 24 bits over [0, 2^24 - 1] so both ends are reachable.
  const float u = static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * u;
}

double Random::rangeD(double min, double max) {
  const double u = static_cast<double>(next() >> 11) / static_cast<double>((1ull << 53) - 1);
  return min + (max - min) * u;
}

Random& Random::global() {
  static Random r(1);
  return r;
}

}  // namespace qb::engine
