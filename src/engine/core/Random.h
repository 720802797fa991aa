#pragma once
// Seedable uniform random numbers. Integer draws include the lower bound and exclude the upper;
// real draws include both bounds. The same seed gives the same sequence on every machine
// (no standard distributions, whose output differs between libraries).
#include <cstdint>

namespace qb::engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);

  // [min, max); returns min when max <= min.
  int range(int min, int max);
  // [min, max]
  float range(float min, float max);
  double rangeD(double min, double max);
  // [0, 1]
  float value() { return range(0.0f, 1.0f); }
  uint64_t next();

  // The game's shared generator; headless runs seed it from --seed.
  static Random& global();
  static void seed(uint64_t s) { global().setSeed(s); }
  static int Range(int min, int max) { return global().range(min, max); }
  static float Range(float min, float max) { return global().range(min, max); }

 private:
  uint64_t s_[4];
};

}  // namespace qb::engine
