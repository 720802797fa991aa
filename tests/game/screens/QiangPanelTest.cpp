/*
 * Plays through the wall upgrade panel much as a player does, buying a level and comparing the
 * save with the labels. A case puts a level and money into the save, opens the panel, presses
 * buttons and reads both back. The expected prices follow (level + 1) * 100, in coins up to level
 * 100 and in diamonds at 101.
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "engine/ui/Text.h"
#include "game/progression/QiangUI.h"

namespace qb::game {
namespace {
using namespace qb::engine;

class QiangPanelTest : public citytest::City {
 protected:
  QiangUI& q() { return *wall().gameObject().getComponent<QiangUI>(); }
  void open() {
    wall().Show();
    h.run(1.0);
  }
};

TEST_F(QiangPanelTest, AnUpgradeWithExactlyThePricePaysSavesAndRaisesTheLevel) {
  save().Money.set(100);
  open();
  EXPECT_EQ(q().right_adText->text, "+0% → +2%");  // now and after the level bought
  ASSERT_FALSE(q().right_upButton->looksDisabled);
  press(q().right_upButton);
  EXPECT_EQ(save().WxMetalLevel.get(), 1);
  EXPECT_EQ(save().Money.get(), 0);
  EXPECT_EQ(q().right_adText->text, "+2% → +4%");
  EXPECT_EQ(q().right_upButton_moneyText->text, "200");
  // The button only looks disabled: it still takes a press, so that the dialog can name the
  // shortfall. At the top level interactable itself is false.
  EXPECT_TRUE(q().right_upButton->looksDisabled);
  press(q().right_upButton);  // short of 200: nothing is paid, the dialog says why
  EXPECT_EQ(save().WxMetalLevel.get(), 1);
  EXPECT_EQ(GameData::Instance().myTipUi->text1->text, "200 more coins needed");
}

TEST_F(QiangPanelTest, AboveLevelHundredThePriceIsInDiamonds) {
  save().WxWaterLevel.set(100);
  save().Money.set(10100);
  open();
  // The purchase goes to the selected element, so water has to be chosen before its level 100 is
  // priced.
  press(q().bgImage_waterButton);
  EXPECT_EQ(q().curWxType, WxType::Water);
  EXPECT_TRUE(q().right_upButton_moneyText->gameObject().activeSelf());
  EXPECT_EQ(q().right_upButton_moneyText->text, "10100");
  press(q().right_upButton);
  EXPECT_EQ(save().WxWaterLevel.get(), 101);
  EXPECT_TRUE(q().right_upButton_diamondText->gameObject().activeSelf());
  EXPECT_FALSE(q().right_upButton_moneyText->gameObject().activeSelf());
  EXPECT_EQ(q().right_upButton_diamondText->text, "10200");
  EXPECT_TRUE(q().right_upButton->looksDisabled);
  // Diamonds arriving while the panel is open light the button within half a second.
  save().Diamond.set(10200);
  h.run(0.6);
  EXPECT_FALSE(q().right_upButton->looksDisabled);
}

// A level of -7 counts as 0: the price is 100 and the purchase stores 1, not -6.
TEST_F(QiangPanelTest, ANegativeStoredLevelIsShownAndPricedAsZero) {
  save().WxMetalLevel.set(-7);
  save().Money.set(100);
  open();
  EXPECT_EQ(q().right_levelText->text, "0");
  EXPECT_EQ(q().right_upButton_moneyText->text, "100");
  press(q().right_upButton);
  EXPECT_EQ(save().WxMetalLevel.get(), 1);
}

TEST_F(QiangPanelTest, TheTopLevelCannotBeBoughtPast) {
  save().WxMetalLevel.set(2147483647);
  save().Diamond.set(2147483647);
  open();
  EXPECT_FALSE(q().right_upButton->interactable);
  // Called directly, past the button that takes no press, to show that upgrade() itself refuses.
  // One more level would overflow a 32-bit int.
  q().upgrade();
  EXPECT_EQ(save().WxMetalLevel.get(), 2147483647);
  EXPECT_EQ(save().Diamond.get(), 2147483647);
}

}  // namespace
}  // namespace qb::game
