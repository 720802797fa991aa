/*
 * Checks the wall upgrade's arithmetic: what a level adds to attack, interval and kill money, what
 * the next level costs, and the whole percentages shown. The bonus tests set a weapon's element
 * and wall levels in the save, then read the result through GameData and link::killMoney. The
 * price and percentage functions are static and need no game.
 */
#include <gtest/gtest.h>

#include "game/battle/StateLink.h"
#include "game/battle/WqController.h"
#include "game/progression/QiangUI.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {

TEST(QiangUI, OnlyTheCurrentWeaponsElementStrengthensIt) {
  Content c = test::GameHarness::smallContent();
  c.weapons[0].wx = WxType::Fire;
  c.weapons[0].as = 0.5f;
  test::GameHarness h(c);
  GameData& gd = GameData::Instance();
  ASSERT_EQ(gd.QiangUi.get(), gd.wallBonus());
  const QiangUI& q = *gd.QiangUi;
  EXPECT_FLOAT_EQ(q.calaWx_ad(25), 0.5f);
  EXPECT_FLOAT_EQ(q.calaWx_as(25), 0.25f);
  EXPECT_FLOAT_EQ(q.calaWx_money(33), 1.0f);
  gd.saveInfo->WxFireLevel.set(25);
  // Metal at 80 would give 10 × (1 + 80/50) = 26, so the 15 below proves that only the Fire wall
  // counts.
  gd.saveInfo->WxMetalLevel.set(80);
  EXPECT_EQ(GameData::calaFinalAd(), 15);          // 10 × (1 + 25/50)
  EXPECT_FLOAT_EQ(GameData::calaFinalAs(), 0.4f);  // 0.5 / (1 + 25/100)
}

TEST(QiangUI, PricesAtTheEdgesOfEachBand) {
  struct Case {
    int level, price;
  };
  // The price is (level + 1) times the rate of its band: level 4 costs 5 × 100, level 5 costs 6 ×
  // 200. Negative levels cost the same as level 0, and the largest int stays at the int limit
  // instead of wrapping.
  const Case cases[] = {{-5, 100},     {0, 100},      {4, 500},      {5, 1200},
                        {9, 2000},     {10, 4400},    {39, 120000},  {40, 246000},
                        {99, 1000000}, {100, 10100},  {101, 10200},  {149, 15000},
                        {150, 30200},  {499, 100000}, {500, 250500}, {2147483647, 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(QiangUI::calaUp_money(c.level), c.price) << c.level;
}

TEST(QiangUI, PercentagesAreExactAtEveryLevel) {
  for (int L = 0; L <= 1000; ++L) {
    ASSERT_EQ(QiangUI::adPercent(L), 2 * L);
    ASSERT_EQ(QiangUI::asPercent(L), L);
    ASSERT_EQ(QiangUI::moneyPercent(L), L * 100 / 33);
  }
  EXPECT_EQ(QiangUI::asPercent(53), 53);  // the float product reads 52
  EXPECT_EQ(QiangUI::adPercent(-3), 0);
}

TEST(QiangUI, TheMoneyBonusOfTheWeaponsElementPaysOnKills) {
  Content c = test::GameHarness::smallContent();
  c.weapons[0].wx = WxType::Fire;
  test::GameHarness h(c);
  GameData::Instance().saveInfo->WxFireLevel.set(33);
  GameData::Instance().saveInfo->WxMetalLevel.set(99);
  EXPECT_EQ(link::killMoney(10), 20);  // +100 %
  GameData::Instance().saveInfo->WxFireLevel.set(10);
  EXPECT_EQ(link::killMoney(10), 13);  // +30 %, in whole coins
  GameData::Instance().saveInfo->WxFireLevel.set(-4);
  EXPECT_EQ(link::killMoney(10), 10);
  // At level 3 the panel shows +9 %: a single kill earns no whole coin of it, eleven earn ten.
  GameData::Instance().saveInfo->WxFireLevel.set(3);
  // Each kill is owed 10 × 3/33 = 30/33 of a coin. The carry holds the fraction between calls, so
  // eleven kills make 330/33 = 10 coins.
  int64_t carry = 0;
  int total = 0;
  for (int i = 0; i < 11; ++i) total += link::killMoney(10, &carry);
  EXPECT_EQ(total, 110 + 10);
}

}  // namespace
}  // namespace qb::game
