#include <gtest/gtest.h>

#include "GardenFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/progression/PlantShopPanel.h"
#include "game/progression/garden.h"

namespace qb::game {
namespace {
using namespace qb::engine;

class PlantShopPanelTest : public gardentest::Garden {
 protected:
  // Scrolls the list to the top for kinds 0 to 3 and to the bottom for the rest, so that the
  // button is in view when pressed. The frame in between lets the new scroll position take effect.
  void tapKind(int kind) {
    auto* view = shop(kind).gameObject().parent()->parent()->getComponent<ScrollRect>();
    view->setVerticalNormalizedPosition(kind < 4 ? 1.0f : 0.0f);
    h.frames(1);
    press(shop(kind).upButton);
    h.run(0.7);  // a dialog it opens has slid in
  }
  // Writes the flag directly, so no money is taken and the next tap goes to planting instead of
  // unlocking.
  void unlock(int kind) { (*save().shopLock)[static_cast<size_t>(kind)] = 1; }
  bool dialogShown() { return tipPanel().isShow; }
};

TEST_F(PlantShopPanelTest, ANewGamesFirstPlantingOffersSlotZeroAndItsBuyPaysAtTheClick) {
  unlock(0);
  save().Money.set(600);
  open();
  tapKind(0);
  ASSERT_TRUE(dialogShown());
  ASSERT_TRUE(tip().cost());
  EXPECT_EQ(tip().cost()->Cost.get(), 500);
  // With no plot at all the offer is for the first one, not "all plots are in use".
  EXPECT_EQ(tip().text1->text.substr(0, 41), "You have no plot yet. Buy your first one?");
  EXPECT_TRUE(plants().empty());
  // The money is spent elsewhere while the offer stands: the buy checks again and refuses.
  save().Money.set(499);
  press(tip().button1);
  EXPECT_EQ(save().plantTa.MaxCount.get(), 0);
  EXPECT_EQ(save().Money.get(), 499);
  save().Money.set(560);
  tip().button1->interactable = true;
  press(tip().button1);
  EXPECT_EQ(save().plantTa.MaxCount.get(), 1);
  EXPECT_EQ(save().Money.get(), 60);
  EXPECT_EQ(ui().row_text1->text, "Plots: 0/1");
  EXPECT_TRUE(plants().empty());  // the player taps again to plant
  h.run(0.7);
  // Exactly the price left: planted, the money at 0, one sowing counted.
  tapKind(0);
  ASSERT_EQ(plants().size(), 1u);
  EXPECT_EQ(save().Money.get(), 0);
  EXPECT_EQ(test::achievement(5), 1);
  EXPECT_EQ(models(), 1);
  EXPECT_EQ(ui().plantPanels.size(), 1u);
}

TEST_F(PlantShopPanelTest, TheSlotOfferCanBeWatchedForAndLaterSlotsCostDiamonds) {
  unlock(4);
  save().plantTa.MaxCount.set(4);
  save().plantTa.list = std::vector<Plant>(4, Plant{4, kStart, kStart + 900});
  save().Diamond.set(100);
  open();
  tapKind(4);
  ASSERT_TRUE(tip().cost());
  EXPECT_EQ(tip().cost()->costType, CostType::Diamond);
  EXPECT_EQ(tip().cost()->Cost.get(), 500);
  EXPECT_FALSE(tip().button1->interactable);
  ads->queue(ScriptedAdService::Outcome::Finished);
  press(tip().adButton);
  EXPECT_EQ(save().plantTa.MaxCount.get(), 5);
  EXPECT_EQ(save().Diamond.get(), 100);
}

TEST_F(PlantShopPanelTest, ShortOfMoneyTheAdvertisementPlantsWithoutPayment) {
  unlock(1);
  save().plantTa.MaxCount.set(2);
  save().Money.set(59);
  open();
  tapKind(1);
  ASSERT_TRUE(dialogShown());
  // What is missing, and the video that plants it instead.
  EXPECT_EQ(tip().text1->text, "1 more coins needed");
  EXPECT_EQ(tip().adButton_text->text, MyI18N::Instance().getLang("tip_needAdGet"));
  ads->queue(ScriptedAdService::Outcome::Finished);
  press(tip().adButton);
  ASSERT_EQ(plants().size(), 1u);
  EXPECT_EQ(plants()[0].id, 1);
  EXPECT_EQ(save().Money.get(), 59);
  EXPECT_EQ(test::achievement(5), 1);
  // A skipped advertisement plants nothing.
  h.run(0.7);
  tapKind(1);
  ads->queue(ScriptedAdService::Outcome::Skipped);
  press(tip().adButton);
  EXPECT_EQ(plants().size(), 1u);
}

TEST_F(PlantShopPanelTest, LockedKindsUnlockForMoneyOrAnAdvertisement) {
  save().Money.set(200);
  open();
  EXPECT_EQ(shop(0).upButton_text->text, "Unlock");
  EXPECT_EQ(shop(0).upButton_moneyText->text, "200");
  EXPECT_EQ(shop(0).image->color, shop(0).colorGray);
  tapKind(0);
  EXPECT_EQ((*save().shopLock)[0], 1);
  EXPECT_EQ(save().Money.get(), 0);
  EXPECT_EQ(shop(0).upButton_text->text, "Plant");
  EXPECT_EQ(shop(0).upButton_moneyText->text, "60");
  EXPECT_EQ(shop(0).image->color, shop(0).colorWhite);
  EXPECT_EQ(test::achievement(5), 0);  // an unlock is no sowing
  tapKind(1);
  ASSERT_TRUE(dialogShown());
  ads->queue(ScriptedAdService::Outcome::Finished);
  press(tip().adButton);
  EXPECT_EQ((*save().shopLock)[1], 1);
}

TEST_F(PlantShopPanelTest, AnEventGiftKindOnlyTellsWhereItComesFrom) {
  save().Money.set(100000);
  open();
  PlantShopPanel& gift = shop(5);
  EXPECT_EQ(gift.upButton_moneyText->text, "Event gift");
  EXPECT_EQ(gift.upButton_text->text, "");
  EXPECT_EQ(gift.gameObject().getComponent<Image>()->color, gift.cc);
  tapKind(5);
  ASSERT_TRUE(dialogShown());
  EXPECT_EQ(tip().text1->text, MyI18N::Instance().getLang("plant_tip1"));
  press(tip().button1);
  EXPECT_EQ((*save().shopLock)[5], 0);
  EXPECT_EQ(save().Money.get(), 100000);
}

TEST_F(PlantShopPanelTest, ADiamondKindThePlayerCannotAffordIsDimmed) {
  unlock(7);
  save().plantTa.MaxCount.set(1);
  save().Diamond.set(39);
  open();
  PlantShopPanel& lotus = shop(7);
  EXPECT_TRUE(lotus.upButton_rawImage->gameObject().activeSelf());
  EXPECT_EQ(lotus.upButton_diamondText->text, "40");
  EXPECT_TRUE(lotus.upButton->looksDisabled);
  // Pressed short of diamonds, it says how many are missing.
  tapKind(7);
  ASSERT_TRUE(dialogShown());
  EXPECT_EQ(tip().text1->text, "1 more diamonds needed");
  tipPanel().Hide();
  h.run(1.0);
  // Diamonds arriving light it at the next frame, not at the next five-second refresh.
  save().Diamond.set(40);
  h.run(0.1);
  ASSERT_FALSE(lotus.upButton->looksDisabled);
  tapKind(7);
  EXPECT_EQ(plants().size(), 1u);
  EXPECT_EQ(save().Diamond.get(), 0);
  // With every slot in use the button offers the next slot, whatever the diamonds.
  lotus.render();
  EXPECT_FALSE(lotus.upButton->looksDisabled);
  tapKind(7);
  EXPECT_TRUE(dialogShown());
  EXPECT_EQ(tip().cost()->Cost.get(), 2000);
}

TEST_F(PlantShopPanelTest, SowingTheSameKindTwiceMakesTwoPlantsEachCounted) {
  unlock(4);
  save().plantTa.MaxCount.set(3);
  save().Money.set(100);
  open();
  tapKind(4);
  tapKind(4);
  EXPECT_EQ(plants().size(), 2u);
  EXPECT_EQ(test::achievement(5), 2);
  EXPECT_EQ(save().Money.get(), 0);
  EXPECT_EQ(models(), 2);
}

}  // namespace
}  // namespace qb::game
