/*
 * Pins the numbers of the game's economy: prices, weapon damage and shot interval, achievement
 * counters and the texts that show them. Most functions under test are static and read the shared
 * `GameData` instance, so the fixture replaces it around each test and fills the save with known
 * records. Wall bonuses and the main weapon come in through plugs, which lets a test supply its
 * own values. Results are cut to whole numbers, and those that would pass the int range stop at
 * 2147483647.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/state/GameData.h"

using namespace qb::game;

namespace {
class GameDataEconomyTest : public ::testing::Test {
 protected:
  // The seed is set before the new save is made, so random values drawn while building it repeat
  // from run to run.
  void SetUp() override {
    GameData::resetInstance();
    qb::engine::Random::seed(2);
    GameData::Instance().resetSaveInfo();
  }
  void TearDown() override { GameData::resetInstance(); }
  SaveInfo& save() { return *GameData::Instance().saveInfo; }
  // Adds an unlocked weapon record that is not equipped. The reference points into the save's list
  // and must not be used once that list is reset.
  WqInfo& own(int id, int level) {
    WqInfo& w = save().wqTa.wqList->emplace_back();
    w.id = id;
    w.unLock = 1;
    w.Level.set(level);
    return w;
  }
  // The two rates are gains per level. With attack 10, a rate of 0.1 and level 5, the weapon deals
  // 10 × (1 + 0.5) = 15 before other bonuses.
  static WqDef weapon(int id, WxType wx, int ad, float as, float adRate, float asRate) {
    WqDef w;
    w.id = id;
    w.wx = wx;
    w.Ad = MaskedInt(ad, 0);
    w.As = as;
    w.adRate = adRate;
    w.asRate = asRate;
    return w;
  }
  void effect(int id, int count) {
    SkillWrapper e;
    e.id = id;
    e.Count.set(count);
    GameData::Instance().SkillWrappers.push_back(e);
  }
};

struct HalfWall : WallBonus {  // a wall panel of its own, to show the plug is used
  float calaWx_ad(int) const override { return 0.5f; }
  float calaWx_as(int) const override { return 0.2f; }
};

// Hands out whatever weapon the test sets, and null until then.
struct Rig : MainWeaponSource {
  const WqDef* w = nullptr;
  const WqDef* currentMainWeapon() const override { return w; }
};
}  // namespace

TEST_F(GameDataEconomyTest, PriceCurves) {
  struct Case {
    int (*f)(int, int);
    int a, b, want;
  };
  // Money prices grow by 1.2 per level and are cut: 100 × 1.2^5 = 248.83 gives 248. Diamond prices
  // use a thousandth of the base and are at least 100 in the end: 50000 at level 10 gives 50 ×
  // 6.19 = 309, while 1000 at level 0 gives 1 and is raised to 100.
  const Case cases[] = {
      {GameData::calaMoneyByLevel, 100, 0, 100},
      {GameData::calaMoneyByLevel, 100, 1, 120},
      {GameData::calaMoneyByLevel, 100, 5, 248},
      {GameData::calaMoneyByLevel, 1000, 10, 6191},
      {GameData::calaMoneyByLevel, 1000, 200, 2147483647},
      {GameData::calaDiamondByLevel, 1000, 0, 100},
      {GameData::calaDiamondByLevel, 100000, 1, 120},
      {GameData::calaDiamondByLevel, 50000, 10, 309},
      {GameData::calaDiamondByLevel, 150000, 3, 259},
      {GameData::calaDiamondByLevel, 99999, 0, 100},
      {GameData::calaDiamondByLevel, 100999, 0, 100},
      {GameData::calaDiamondByLevel, 101000, 0, 101},
  };
  for (const Case& c : cases) EXPECT_EQ(c.f(c.a, c.b), c.want) << c.a << ", " << c.b;
  // The city cost is 100 × 4^level. Level 12 still fits an int; level 13 would be 6710886400 and
  // is capped.
  const std::pair<int, int> city[] = {{0, 100},         {1, 400},         {2, 1600},
                                      {3, 6400},        {5, 102400},      {10, 104857600},
                                      {12, 1677721600}, {13, 2147483647}, {40, 2147483647}};
  for (auto [level, want] : city) EXPECT_EQ(GameData::calaMainCityCost(level), want) << level;
}

TEST_F(GameDataEconomyTest, GrowingSlotPrices) {
  struct Case {
    int index;
    CostType type;
    int amount;
  };
  // The rows sit on both sides of the price steps: 10 costs 1000 and 11 costs 3000, 16 costs 3000
  // and 17 costs 5000. An index below zero gets the highest price rather than the cheapest.
  const Case cases[] = {
      {0, CostType::Money, 500},      {1, CostType::Money, 2000},     {2, CostType::Money, 5000},
      {3, CostType::Money, 10000},    {4, CostType::Diamond, 500},    {5, CostType::Diamond, 800},
      {6, CostType::Diamond, 1000},   {10, CostType::Diamond, 1000},  {11, CostType::Diamond, 3000},
      {16, CostType::Diamond, 3000},  {17, CostType::Diamond, 5000},  {28, CostType::Diamond, 5000},
      {29, CostType::Diamond, 10000}, {-1, CostType::Diamond, 10000},
  };
  for (const Case& c : cases) {
    CostInfo p = GameData::getPlantKengPrice(c.index);
    EXPECT_EQ(p.costType, c.type) << c.index;
    EXPECT_EQ(p.Cost.get(), c.amount) << c.index;
    EXPECT_NE(p.Cost.storedKey(), 0);  // written through the masked property
  }
  // Pinned as plain numbers, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(CostType::Money), 7);
  EXPECT_EQ(static_cast<int>(CostType::Diamond), 11);
  // A local type is enough for `getTipStr`: it needs only a `getLang` that takes a key and a
  // number.
  struct Lang {
    std::string getLang(const char* key, int v) {
      return std::string(key) + ":" + std::to_string(v);
    }
  } lang;
  EXPECT_EQ(GameData::getPlantKengPrice(0).getTipStr(lang), "costMoney:500");
  EXPECT_EQ(GameData::getPlantKengPrice(4).getTipStr(lang), "costDiamond:500");
}

// Records are matched to a weapon by id. A null weapon, a weapon not owned and a save without a
// list all give null.
TEST_F(GameDataEconomyTest, WeaponRecordLookups) {
  const WqDef two = weapon(2, WxType::Fire, 10, 0.5f, 0.1f, 0.05f);
  EXPECT_EQ(GameData::getWqInfoByWq(nullptr), nullptr);
  EXPECT_EQ(GameData::getWqInfoByWq(&two), nullptr);
  WqInfo& rec = own(2, 5);
  EXPECT_EQ(GameData::getWqInfoByWq(&two), &rec);
  // The starting weapon is equipped; with none equipped the first record is used.
  EXPECT_EQ(GameData::getEquipWqInfo()->id, 1);
  // The new save's first record is the starting weapon, id 1. With its flag cleared, the equipped
  // record is found wherever it stands.
  save().wqTa.wqList->front().equip = 0;
  rec.equip = 1;
  EXPECT_EQ(GameData::getEquipWqInfo(), &rec);
  rec.equip = 0;
  EXPECT_EQ(GameData::getEquipWqInfo()->id, 1);
  save().wqTa.wqList.reset();
  EXPECT_EQ(GameData::getWqInfoByWq(&two), nullptr);
  EXPECT_EQ(GameData::getEquipWqInfo(), nullptr);
}

// Traces both formulas with easy numbers. Attack is 10 × 1.5 for level 5, then × 1.5 for the wall:
// 22.5, cut to 22.
TEST_F(GameDataEconomyTest, FinalAttackAndShotInterval) {
  GameData& gd = GameData::Instance();
  HalfWall wall;
  gd.plugWallBonus(&wall);
  const WqDef w = weapon(2, WxType::Water, 10, 0.5f, 0.1f, 0.05f);
  own(2, 5);
  Rig rig;
  rig.w = &w;
  gd.plugMainWeapon(&rig);
  EXPECT_EQ(GameData::calaFinalAd(), 22);  // 22.5
  effect(SkillId::kDamage, 7);
  effect(SkillId::kFireRate, 1);
  effect(SkillId::kDamage, 2);             // the later damage effect wins
  // The damage effect with count 2 raises 22.5 by a tenth to 24.75. The earlier one with count 7
  // is replaced, not added.
  EXPECT_EQ(GameData::calaFinalAd(), 24);  // 24.75

  GameData::getWqInfoByWq(&w)->Level.set(4);
  // Bonuses add up and then divide the interval: 4 levels × 0.05, 0.2 from the wall and 0.05 from
  // the effect make 0.5 / 1.45. A larger bonus thus means a shorter wait but never zero.
  EXPECT_NEAR(GameData::calaFinalAs(), 0.5f / 1.45f, 1e-6);  // c = 0.2 + 0.2 + 0.05
  EXPECT_NEAR(GameData::calaFinalAs(), 0.3448f, 1e-4);

  // Without a wall panel the bonus is level/50 and level/100 of the weapon's element only.
  gd.plugWallBonus(nullptr);
  gd.SkillWrappers.clear();
  // Water 25 gives 25/50 = 0.5 attack and 25/100 = 0.25 speed. The fire level is huge on purpose:
  // if it leaked into a water weapon, the results would be far off.
  save().WxWaterLevel.set(25);
  save().WxFireLevel.set(1000);
  GameData::getWqInfoByWq(&w)->Level.set(5);
  EXPECT_EQ(GameData::calaFinalAd(), 22);  // 15 × 1.5
  EXPECT_FLOAT_EQ(GameData::calaFinalAs(), 0.5f * (1 / (0.25f + 0.25f + 1)));

  // The gain from levels alone: 10 × 0.1 × 5 = 5 attack, and below 0.5 × 0.05 × 4 = 0.1 speed.
  // Without a record there is no gain.
  EXPECT_FLOAT_EQ(GameData::calaUpAd(w, GameData::getWqInfoByWq(&w)), 5.0f);
  GameData::getWqInfoByWq(&w)->Level.set(4);
  EXPECT_NEAR(GameData::calaUpAs(w, GameData::getWqInfoByWq(&w)), 0.1f, 1e-6);
  EXPECT_EQ(GameData::calaUpAd(w, nullptr), 0.0f);
  EXPECT_EQ(GameData::calaUpAs(w, nullptr), 0.0f);
}

// The first addition creates the list, and repeated additions to one id share a record: 500 + 250
// = 750 in one of two records. Adding leaves the level at 0.
TEST_F(GameDataEconomyTest, AchievementCounters) {
  EXPECT_FALSE(save().achvTa.list);
  GameData::addAchvById(AchvId::kGetMoneyCount, 500);
  GameData::addAchvById(AchvId::kGetMoneyCount, 250);
  GameData::addAchvById(AchvId::kKillCount, 1);
  ASSERT_TRUE(save().achvTa.list);
  EXPECT_EQ(save().achvTa.list->size(), 2u);
  EXPECT_EQ(save().achvTa.getAchvInfoById(AchvId::kGetMoneyCount).Count.get(), 750);
  EXPECT_EQ(save().achvTa.getAchvInfoById(AchvId::kGetMoneyCount).Level.get(), 0);
  GameData::addAchvById(AchvId::kGetMoneyCount, 2147483647);  // saturates instead of going negative
  EXPECT_EQ(save().achvTa.getAchvInfoById(AchvId::kGetMoneyCount).Count.get(), 2147483647);
}

// Whole numbers are cut toward zero, so -2.7 reads "-2", and values beyond the int range are
// clamped before they are printed.
TEST(GameDataEconomy, Formatters) {
  EXPECT_EQ(GameData::formatNumber(-2.7), "-2");
  EXPECT_EQ(GameData::formatNumber(12345.9), "12345");
  EXPECT_EQ(GameData::formatNumber(1e12), "2147483647");
  EXPECT_EQ(GameData::formatNumber(3.99f), "3");
  EXPECT_EQ(GameData::formatMoney(1500.5f), "$1500");
  EXPECT_EQ(GameData::formatPercent(0.25f), "25%");
  EXPECT_EQ(GameData::formatPercent(0.5f), "50%");
  EXPECT_EQ(GameData::formatPercent(0.07f), "7%");
  // Two decimals are rounded, with an exact half going away from zero: 0.125 becomes "0.13". As a
  // float, -1.005 lies slightly nearer zero than written, so it becomes "-1.00".
  const std::pair<float, const char*> dec[] = {
      {0.0f, "0.00"},     {3.14159f, "3.14"},  {2.5f, "2.50"},  {0.125f, "0.13"},
      {-1.005f, "-1.00"}, {99.999f, "100.00"}, {-0.5f, "-0.50"}};
  for (auto [v, want] : dec) EXPECT_EQ(GameData::format2dec(v), want) << v;
  // Parts of a second are dropped, and the hours are not wrapped into days: 7265 is 2 h, 1 min, 5
  // s, and 360000 needs three digits for its 100 hours.
  const std::pair<double, const char*> secs[] = {
      {0, "00:00:00"},
      {59.9, "00:00:59"},
      {600, "00:10:00"},
      {3600, "01:00:00"},
      {35999, "09:59:59"},
      {36000, "10:00:00"},
      {7265, "02:01:05"},
      {360000, "100:00:00"},
      // A clock set back gives negative remaining times; they read as nothing left.
      {-5, "00:00:00"},
      {-0.5, "00:00:00"},
      {-7265, "00:00:00"}};
  for (auto [s, want] : secs) EXPECT_EQ(GameData::formatSeconds(s), want) << s;
}
