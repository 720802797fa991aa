/*
 * Drives the weapon cells of the shop against the live save: buying, levelling up, equipping, and
 * the figures each cell prints. A test sets coins, diamonds or a record's level, renders the cell
 * so that its button matches, calls the click handler, and then reads the save back. The two
 * helpers below reach the same save through GameData. Calling a handler directly skips the
 * button's own interactable check, so the handlers are tested for refusing on their own.
 */
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "engine/ui/Image.h"
#include "game/battle/Wq.h"
#include "game/progression/ShopUI.h"

namespace qb::game::progtest {
namespace {

using ShopUITest = Progression;

// Sets the saved wall level of one element. The enum's value is the index into the array, so the
// array must keep the order of WxType.
void setWall(WxType wx, int level) {
  SaveInfo& s = *GameData::Instance().saveInfo;
  MaskedInt* levels[] = {&s.WxMetalLevel, &s.WxWoodLevel, &s.WxWaterLevel, &s.WxFireLevel,
                         &s.WxEarthLevel};
  levels[static_cast<int>(wx)]->set(level);
}

// Finds the saved record of a weapon, or null while it is not owned. The pointer goes into the
// saved list, which a purchase can move, so fetch it again after each click instead of keeping it.
WqInfo* record(int id) {
  for (WqInfo& w : *GameData::Instance().saveInfo->wqTa.wqList)
    if (w.id == id) return &w;
  return nullptr;
}

TEST_F(ShopUITest, EveryWeaponHasACellAndTheStarterShowsItsLevelUpPrice) {
  EXPECT_EQ(shop().wqPanelList.size(), 24u);
  wqPanel& starter = *shop().cellOf(1);
  starter.render();
  EXPECT_EQ(starter.levelText->text, MyI18N::Instance().getLang("level ") + "1");
  // The fight's figures at level 1 (10 × 1.1) and after the next level.
  EXPECT_EQ(starter.adText->text, "AD 11 → 12");
  EXPECT_EQ(starter.upButton_moneyText->text,
            fmt::format("$ {}", GameData::calaMoneyByLevel(starter.wq->Money.get(), 1)));
  EXPECT_EQ(starter.equipButton_text->text, MyI18N::Instance().getLang("equipped"));
}

// Buying at one coin short, the price and one above; then levelling up across maxLevel.
TEST_F(ShopUITest, BuyAndLevelUpPricesAtTheirEdges) {
  // Everything is priced from the weapon's own data, so the test holds when the shop's prices
  // change.
  wqPanel& cell = *shop().cellOf(2);
  const int price = cell.wq->Money.get(), top = cell.wq->maxLevel;
  ASSERT_GT(price, 0);
  for (int delta : {-1, 0, 1}) {
    // Cuts the list back to its first weapon, so that weapon 2 is unowned in each round. The last
    // round buys it, and the level-up loop below needs that record.
    save().wqTa.wqList->resize(1);
    save().Money.set(price + delta);
    cell.render();
    EXPECT_EQ(cell.upButton->looksDisabled, delta < 0);
    cell.onUpButtonClick();
    EXPECT_EQ(record(2) != nullptr, delta >= 0) << delta;
    EXPECT_EQ(save().Money.get(), delta >= 0 ? delta : price + delta);
  }
  // Up to and including maxLevel a level costs coins; from maxLevel + 1 on it costs diamonds.
  struct Case {
    int level;
    bool diamonds;
    int price;
  } cases[] = {{top - 1, false, GameData::calaMoneyByLevel(price, top - 1)},
               {top, false, GameData::calaMoneyByLevel(price, top)},
               {top + 1, true, GameData::calaDiamondByLevel(price, top + 1)}};
  for (const Case& c : cases)
    for (int delta : {-1, 0, 1}) {
      record(2)->Level.set(c.level);
      // The currency not asked for is plentiful, so being one short must disable the button even
      // though the other purse is full, and a payment from the wrong purse would show below.
      save().Money.set(c.diamonds ? 1000000 : c.price + delta);
      save().Diamond.set(c.diamonds ? c.price + delta : 1000000);
      cell.render();
      EXPECT_EQ(cell.upButton_rawImage->gameObject().activeSelf(), c.diamonds);
      EXPECT_EQ(cell.upButton->looksDisabled, delta < 0) << c.level << " " << delta;
      // Achievement 3 counts paid level-ups: one more for each success, none for a refused press.
      const int achv = save().achvTa.getAchvInfoById(3).Count.get();
      cell.onUpButtonClick();
      const bool paid = delta >= 0;
      EXPECT_EQ(record(2)->Level.get(), paid ? c.level + 1 : c.level) << c.level << " " << delta;
      EXPECT_EQ(c.diamonds ? save().Diamond.get() : save().Money.get(),
                paid ? delta : c.price + delta);
      EXPECT_EQ(save().achvTa.getAchvInfoById(3).Count.get(), achv + (paid ? 1 : 0));
    }
}

TEST_F(ShopUITest, EventGiftWeaponsAreNotSoldAndLevelUpFromAHundredOnceOwned) {
  wqPanel& cell = *shop().cellOf(14);
  save().Money.set(1000000);
  save().Diamond.set(1000000);
  cell.render();
  EXPECT_FALSE(cell.upButton->interactable);
  EXPECT_EQ(cell.upButton_moneyText->text, MyI18N::Instance().getLang("eventGift"));
  EXPECT_EQ(cell.background->color, cell.cc);
  // Its texts in dark ink on the orange; the gold and white of other rows vanish there.
  const glm::vec4 gold = cell.builtInk[2];  // the price text
  EXPECT_EQ(cell.upButton_moneyText->color, cell.giftInk);
  EXPECT_EQ(cell.levelText->color, cell.giftInk);
  // The button is not interactable, but the handler is called past it: even with a million of both
  // currencies it must neither add a record nor take money.
  cell.onUpButtonClick();
  EXPECT_EQ(record(14), nullptr);
  EXPECT_EQ(save().Money.get(), 1000000);
  // The gift puts weapon 14 into the save at level 1. From then on its cell offers level-ups,
  // priced from a base of 100 because the weapon has no price of its own, and gets its usual
  // colours back.
  gift().openSpecialGift("2");
  cell.render();
  EXPECT_EQ(cell.upButton_moneyText->text, fmt::format("$ {}", GameData::calaMoneyByLevel(100, 1)));
  EXPECT_NE(cell.background->color, cell.cc);
  EXPECT_EQ(cell.upButton_moneyText->color, gold);
}

TEST_F(ShopUITest, DiamondWeaponsAreBoughtWithDiamondsOnly) {
  wqPanel& cell = *shop().cellOf(15);
  const int price = cell.wq->Diamond.get();
  ASSERT_GT(price, 0);
  // With a coin price of 0 and no coins in the save, only the diamonds can pay.
  ASSERT_EQ(cell.wq->Money.get(), 0);
  save().Money.set(0);
  save().Diamond.set(price);
  cell.render();
  EXPECT_TRUE(cell.upButton_diamondText->gameObject().activeSelf());
  EXPECT_EQ(cell.upButton_diamondText->text, std::to_string(price));
  cell.onUpButtonClick();
  ASSERT_TRUE(record(15));
  EXPECT_EQ(save().Diamond.get(), 0);
}

// The lines show the fight's own figures, the wall of the weapon's element included, now and
// after the next level: the interval as the fight divides it, even at level 1.
TEST_F(ShopUITest, TheLinesShowTheFightsFiguresNowAndAfterTheNextLevel) {
  const Wq& w = *shop().cellOf(1)->wq;
  // This record is not in the save: the lines take the level from the record passed in, but the
  // wall level from the save.
  WqInfo info;
  info.Level.set(1);
  EXPECT_EQ(wqPanel::asLine(w, &info), "AS 0.245s → 0.24s");  // 0.25 / 1.02, / 1.04
  info.Level.set(5);
  EXPECT_EQ(wqPanel::asLine(w, &info), "AS 0.227s → 0.223s");
  EXPECT_EQ(wqPanel::adLine(w, &info), "AD 15 → 16");
  // Without a record the line gives the level 1 figure alone, 10 × 1.1 = 11, with no next level.
  EXPECT_EQ(wqPanel::adLine(w, nullptr), "AD 11");
  EXPECT_EQ(wqPanel::magazineLine(w), "Magazine " + std::to_string(w.DanJia.get()));
  // A wall level of its element raises both attack figures by 2 % a level.
  setWall(w.wx, 25);
  EXPECT_EQ(wqPanel::adLine(w, &info), "AD 22 → 24");  // 15 × 1.5, 16.5 × 1.5
  setWall(w.wx, 0);
}

// Every weapon at every level shows whole attack figures, never a float's last bits.
TEST_F(ShopUITest, AttackFiguresShowNoFloatNoise) {
  // Runs until cellOf returns null, so it relies on weapon ids running from 1 without a gap.
  for (int id = 1;; ++id) {
    wqPanel* cell = shop().cellOf(id);
    if (!cell) break;
    for (int level = 1; level <= 60; ++level) {
      WqInfo info;
      info.Level.set(level);
      const std::string line = wqPanel::adLine(*cell->wq, &info);
      EXPECT_EQ(line, fmt::format("AD {} → {}", GameData::calaFinalAd(*cell->wq, level, 0),
                                  GameData::calaFinalAd(*cell->wq, level + 1, 0)));
    }
  }
}

TEST_F(ShopUITest, EquippingMarksOneWeaponOnly) {
  save().Money.set(shop().cellOf(2)->wq->Money.get());
  shop().cellOf(2)->onUpButtonClick();
  // Equipping has to clear the flag on the weapon held before, and the other cell must lose its
  // italic text though nobody pressed it.
  shop().cellOf(2)->onEquipButtonClick();
  EXPECT_EQ(record(2)->equip, 1);
  EXPECT_EQ(record(1)->equip, 0);
  EXPECT_EQ(GameData::getEquipWqInfo()->id, 2);
  EXPECT_TRUE(shop().cellOf(2)->equipButton_text->italic);
  EXPECT_FALSE(shop().cellOf(1)->equipButton_text->italic);
}

// Two presses in one frame on a buy button worth exactly the money: one weapon, one payment.
TEST_F(ShopUITest, AStaleBuyButtonNeverPaysTwice) {
  open("ShopUI");
  save().Money.set(shop().cellOf(2)->wq->Money.get());
  shop().cellOf(2)->render();
  Button& b = *shop().cellOf(2)->upButton;
  b.invokeClick();
  // This click meets an owned weapon and an empty purse, so it must add no second record and no
  // free level.
  b.invokeClick();
  EXPECT_EQ(save().Money.get(), 0);
  int records = 0;
  for (const WqInfo& w : *save().wqTa.wqList) records += w.id == 2;
  EXPECT_EQ(records, 1);
  EXPECT_EQ(record(2)->Level.get(), 1);
}

}  // namespace
}  // namespace qb::game::progtest
