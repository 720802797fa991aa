/*
 * Checks that looking up an achievement by id creates the list and the record when needed, and
 * that later lookups keep the counts already stored.
 */
#include <gtest/gtest.h>

#include "game/state/AchvTa.h"

using namespace qb::game;

TEST(AchvTa, LookupCreatesTheListAndMissingRecordsWithEqualFields) {
  AchvTa t;
  AchvInfo& a = t.getAchvInfoById(4);
  ASSERT_TRUE(t.list);
  EXPECT_EQ(a.id, 4);
  EXPECT_EQ(a.Count.get(), 0);
  EXPECT_EQ(a.Level.get(), 0);
  EXPECT_NE(a.Count.storedKey(), 0);
  // A masked zero is stored as the key itself.
  EXPECT_EQ(a.Count.stored(), a.Count.storedKey());
  a.Count.set(9);
  t.getAchvInfoById(2);
  EXPECT_EQ(t.getAchvInfoById(4).Count.get(), 9);
  EXPECT_EQ(t.list->size(), 2u);
}
