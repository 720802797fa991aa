/*
 * Feeds damaged save records to repairSave and checks what it fills in, what it keeps and whether
 * it reports a change. Each case starts from a new game and spoils one list, so a true result can
 * be traced to that list alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/progression/SaveRepair.h"
#include "game/state/SaveInfo.h"

namespace qb::game::prog {
namespace {

const std::vector<int> kKnown = {1, 2, 3, 14};

// Level 3 tells these weapons apart from a restored starter, which comes back at level 1.
WqInfo weapon(int id, int equip = 0) {
  WqInfo w;
  w.id = id;
  w.unLock = 1;
  w.Level.set(3);
  w.equip = equip;
  return w;
}

TEST(SaveRepair, AShortPlantLockListIsPaddedAndALongOneKept) {
  for (size_t n : {0u, 3u, 8u, 10u}) {
    SaveInfo s = SaveInfo::newGame();
    // The given entries are all 1 and the padding is 0, so n = 3 must end as three ones and five
    // zeros, while n = 10 stays ten ones.
    s.shopLock.emplace(n, 1);
    engine::LogCapture log;
    const bool changed = repairSave(s, kKnown);
    EXPECT_EQ(changed, n < 8) << n;
    EXPECT_EQ(s.shopLock->size(), std::max<size_t>(n, 8));
    for (size_t i = 0; i < s.shopLock->size(); ++i) EXPECT_EQ((*s.shopLock)[i], i < n ? 1 : 0);
    EXPECT_EQ(log.contains("shopLock"), n < 8);
  }
  SaveInfo absent = SaveInfo::newGame();
  // A missing list is treated like an empty one and is created at full length.
  absent.shopLock.reset();
  repairSave(absent, kKnown);
  EXPECT_EQ(absent.shopLock->size(), 8u);
}

TEST(SaveRepair, AnEmptyWeaponListGetsTheStarterBackEquipped) {
  SaveInfo s = SaveInfo::newGame();
  s.wqTa.wqList->clear();
  EXPECT_TRUE(repairSave(s, kKnown));
  ASSERT_EQ(s.wqTa.wqList->size(), 1u);
  EXPECT_EQ(s.wqTa.wqList->front().id, kStarterWeapon);
  EXPECT_EQ(s.wqTa.wqList->front().equip, 1);
  EXPECT_EQ(s.wqTa.wqList->front().Level.get(), 1);
  s.wqTa.wqList.reset();
  repairSave(s, kKnown);
  EXPECT_EQ(s.wqTa.wqList->size(), 1u);
}

TEST(SaveRepair, UnknownWeaponsAreKeptAndTheEquipmentMovesToAKnownOne) {
  SaveInfo s = SaveInfo::newGame();
  *s.wqTa.wqList = {weapon(99, 1), weapon(2), weapon(3)};
  engine::LogCapture log;
  EXPECT_TRUE(repairSave(s, kKnown));
  ASSERT_EQ(s.wqTa.wqList->size(), 3u);  // 99 kept for a content that knows it
  // The unknown weapon gives up the equip flag, and the first known one in the list, id 2, takes
  // it.
  EXPECT_EQ((*s.wqTa.wqList)[0].equip, 0);
  EXPECT_EQ((*s.wqTa.wqList)[1].equip, 1);
  EXPECT_TRUE(log.contains("weapon 99 is not in the content"));
  // Only unknown weapons: the starter comes back beside them.
  *s.wqTa.wqList = {weapon(99, 1)};
  repairSave(s, kKnown);
  ASSERT_EQ(s.wqTa.wqList->size(), 2u);
  EXPECT_EQ((*s.wqTa.wqList)[1].id, kStarterWeapon);
  EXPECT_EQ((*s.wqTa.wqList)[1].equip, 1);
  // A record that fits is left alone.
  SaveInfo ok = SaveInfo::newGame();
  // The copy lets the whole record be compared, so a false result must mean that no field was
  // touched.
  const SaveInfo before = ok;
  EXPECT_FALSE(repairSave(ok, kKnown));
  EXPECT_EQ(ok, before);
}

}  // namespace
}  // namespace qb::game::prog
