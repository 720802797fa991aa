/*
 * Pins the starting values of a new game and the order in which each record type lists its fields.
 * The order test passes a visitor to the static fields() of a type and compares the addresses it
 * receives.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/state/SaveInfo.h"

using namespace qb::game;

TEST(SaveInfo, NewGameValues) {
  const SaveInfo s = SaveInfo::newGame();
  EXPECT_EQ(s.Money.get(), 100);
  EXPECT_NE(s.Money.storedKey(), 0);
  EXPECT_EQ(s.Diamond.get(), 0);
  EXPECT_NE(s.Diamond.storedKey(), 0);
  EXPECT_EQ(s.mainTa.Level.get(), 0);
  EXPECT_NE(s.mainTa.Level.storedKey(), 0);  // equal fields, not both 0
  ASSERT_TRUE(s.wqTa.wqList);
  ASSERT_EQ(s.wqTa.wqList->size(), 1u);
  const WqInfo& w = s.wqTa.wqList->front();
  EXPECT_EQ(w.id, 1);
  EXPECT_EQ(w.unLock, 1);
  EXPECT_EQ(w.equip, 1);
  EXPECT_EQ(w.Level.get(), 1);
  EXPECT_EQ(s.wqTa.unLock, 1);
  EXPECT_EQ(s.achvTa.unLock, 0);
  // An absent list differs from an empty one: this one has no value, while levelInfoList below is
  // present and empty.
  EXPECT_FALSE(s.achvTa.list);
  for (const MaskedInt* m : {&s.adTa.Level1, &s.adTa.Level2, &s.adTa.Level3, &s.adTa.Level4,
                             &s.giftTa.Level, &s.monsterTa.Level, &s.plantTa.Level})
    EXPECT_EQ(m->get(), 1);
  EXPECT_EQ(s.plantTa.MaxCount.get(), 0);
  EXPECT_FALSE(s.plantTa.list);
  // Eight entries, each 0, exist from the start, so code can index them without filling the list
  // first.
  EXPECT_EQ(s.shopLock, std::vector<int32_t>(8, 0));
  ASSERT_TRUE(s.levelInfoList);
  EXPECT_TRUE(s.levelInfoList->empty());
  EXPECT_FALSE(s.plantPosRelId);
  EXPECT_EQ(s.music, 1);
  EXPECT_EQ(s.audio, 1);
  EXPECT_EQ(s.save_lastTime, 0);
  EXPECT_TRUE(s.name.empty() && s.playerId.empty() && s.login_lastTime.empty());
  for (const MaskedInt* m :
       {&s.WxFireLevel, &s.WxMetalLevel, &s.WxWoodLevel, &s.WxWaterLevel, &s.WxEarthLevel,
        &s.SkillCount1, &s.SkillCount2, &s.SkillCount3, &s.SkillCount4})
    EXPECT_EQ(m->get(), 0);
}

namespace {
// Records where each listed field lives, to prove that fields() follows declaration order.
struct Offsets {
  const char* base;
  std::vector<std::ptrdiff_t> at;
  template <class T>
  void operator()(const char*, const T& f) {
    // Distance in bytes from the start of the record, so a later declared member gives a larger
    // number.
    at.push_back(reinterpret_cast<const char*>(&f) - base);
  }
  // A masked field is listed under two names, for its value and its key, but is one member and so
  // adds one offset.
  void operator()(const char*, const char*, const MaskedInt& m) {
    at.push_back(reinterpret_cast<const char*>(&m) - base);
  }
};

template <class R>
void expectDeclarationOrder(const char* name) {
  R r;
  Offsets o{reinterpret_cast<const char*>(&r), {}};
  R::fields(r, o);
  // Each offset must be strictly larger than the one before, so a swapped or repeated field fails.
  // Nothing is compared for a type with fewer than two fields.
  for (size_t i = 1; i < o.at.size(); ++i)
    EXPECT_LT(o.at[i - 1], o.at[i]) << name << " field " << i << " is out of order";
}
}  // namespace

TEST(SaveInfo, FieldListsFollowDeclarationOrder) {
  expectDeclarationOrder<SaveInfo>("SaveInfo");
  expectDeclarationOrder<MainTa>("MainTa");
  expectDeclarationOrder<AchvTa>("AchvTa");
  expectDeclarationOrder<AchvInfo>("AchvInfo");
  expectDeclarationOrder<WqTa>("WqTa");
  expectDeclarationOrder<WqInfo>("WqInfo");
  expectDeclarationOrder<AdTa>("AdTa");
  expectDeclarationOrder<GiftTa>("GiftTa");
  expectDeclarationOrder<MonsterTa>("MonsterTa");
  expectDeclarationOrder<PlantTa>("PlantTa");
  expectDeclarationOrder<Plant>("Plant");
  expectDeclarationOrder<LevelInfo>("LevelInfo");
}
