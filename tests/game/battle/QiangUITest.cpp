/*
 * Checks how wall upgrade levels turn into damage, fire-rate and money bonuses, and that a weapon
 * gains only from the level of its own element.
 */
#include <gtest/gtest.h>

#include "game/battle/QiangUI.h"
#include "game/battle/WqController.h"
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
  // The weapon is Fire, so this level must not count: at the same rate, 80 alone would raise the
  // damage to 26.
  gd.saveInfo->WxMetalLevel.set(80);
  EXPECT_EQ(GameData::calaFinalAd(), 15);          // 10 × (1 + 25/50)
  EXPECT_FLOAT_EQ(GameData::calaFinalAs(), 0.4f);  // 0.5 / (1 + 25/100)
}

}  // namespace
}  // namespace qb::game
