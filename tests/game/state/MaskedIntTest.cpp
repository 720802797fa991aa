/*
 * Checks the integer that is held as a stored number and a key, whose XOR is the value. Writes
 * draw a new key, and add clamps at the 32-bit limits.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/Random.h"
#include "game/state/MaskedInt.h"

using namespace qb::game;

TEST(MaskedInt, EveryWriteDrawsAFreshKeyInRange) {
  qb::engine::Random::seed(7);
  MaskedInt m;
  std::set<std::pair<int, int>> pairs;
  for (int i = 0; i < 5000; ++i) {
    m.set(1234);
    ASSERT_EQ(m.get(), 1234);
    ASSERT_GE(m.storedKey(), 1);
    ASSERT_LE(m.storedKey(), 65534);
    ASSERT_EQ(m.stored(), 1234 ^ m.storedKey());
    pairs.insert({m.stored(), m.storedKey()});
  }
  // 5000 draws from 65534 keys should repeat about 190 times, so 4000 distinct pairs leaves ample
  // room.
  EXPECT_GT(pairs.size(), 4000u);  // the same value written again is stored differently
  m.set(0);
  EXPECT_NE(m.storedKey(), 0);
  EXPECT_EQ(m.stored(), m.storedKey());
  EXPECT_EQ(m.get(), 0);
}

TEST(MaskedInt, PresetsEqualFieldsAndNegativeValues) {
  EXPECT_EQ(MaskedInt().get(), 0);
  // The arguments are the stored number and the key: 0 ^ 1 reads as 1.
  EXPECT_EQ(MaskedInt(0, 1).get(), 1);
  EXPECT_EQ(MaskedInt(15, 0).get(), 15);
  MaskedInt m;
  m.setEqual();
  EXPECT_NE(m.storedKey(), 0);
  EXPECT_EQ(m.stored(), m.storedKey());
  EXPECT_EQ(m.get(), 0);
  m = -5;
  EXPECT_EQ(m.get(), -5);
  EXPECT_EQ(static_cast<int32_t>(m) + 1, -4);
}

TEST(MaskedInt, AddSaturatesInsteadOfWrapping) {
  MaskedInt m;
  m.set(2147483000);
  m.add(1000);
  EXPECT_EQ(m.get(), 2147483647);
  m.add(-10);
  EXPECT_EQ(m.get(), 2147483637);
  m.set(-2147483000);
  m.add(-1000);
  EXPECT_EQ(m.get(), -2147483647 - 1);
  m.set(5);
  m.add(3);
  EXPECT_EQ(m.get(), 8);
  // The value is 8 here, so a plain 64-bit sum would itself overflow before any clamping.
  m.add(std::numeric_limits<int64_t>::max());
  EXPECT_EQ(m.get(), 2147483647);
  m.add(std::numeric_limits<int64_t>::min());
  EXPECT_EQ(m.get(), -2147483647 - 1);
}
