#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "engine/ui/Image.h"
#include "game/battle/Wq.h"
#include "game/progression/ShopUI.h"

namespace qb::game::progtest {
namespace {

using ShopUITest = Progression;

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
  EXPECT_EQ(starter.adText->text, "AD 10");
  EXPECT_EQ(starter.upButton_moneyText->text,
            fmt::format("$ {}", GameData::calaMoneyByLevel(300, 1)));
  EXPECT_EQ(starter.equipButton_text->text, MyI18N::Instance().getLang("equipped"));
}

// Buying at one coin short, the price and one above; then levelling up across maxLevel.
TEST_F(ShopUITest, BuyAndLevelUpPricesAtTheirEdges) {
  wqPanel& cell = *shop().cellOf(2);
  const int price = cell.wq->Money.get(), top = cell.wq->maxLevel;
  ASSERT_GT(price, 0);
  for (int delta : {-1, 0, 1}) {
    save().wqTa.wqList->resize(1);
    save().Money.set(price + delta);
    cell.render();
    EXPECT_EQ(cell.upButton->interactable, delta >= 0);
    cell.onUpButtonClick();
    EXPECT_EQ(record(2) != nullptr, delta >= 0) << delta;
    EXPECT_EQ(save().Money.get(), delta >= 0 ? delta : price + delta);
  }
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
      save().Money.set(c.diamonds ? 1000000 : c.price + delta);
      save().Diamond.set(c.diamonds ? c.price + delta : 1000000);
      cell.render();
      EXPECT_EQ(cell.upButton_rawImage->gameObject().activeSelf(), c.diamonds);
      EXPECT_EQ(cell.upButton->interactable, delta >= 0) << c.level << " " << delta;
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
  cell.onUpButtonClick();
  EXPECT_EQ(record(14), nullptr);
  EXPECT_EQ(save().Money.get(), 1000000);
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

// The interval between shots shrinks with the levels; the line says so with a minus.
TEST_F(ShopUITest, TheIntervalLineShowsHowMuchShorterTheShotsCome) {
  const Wq& w = *shop().cellOf(1)->wq;
  WqInfo info;
  info.Level.set(1);
  EXPECT_EQ(wqPanel::asLine(w, &info), "AS 0.25s");
  info.Level.set(5);  // 0.25 / (1 + 0.02 × 5) = 0.2273: 0.023 s shorter
  EXPECT_EQ(wqPanel::asLine(w, &info), "AS 0.25s -0.023s");
  EXPECT_EQ(wqPanel::adLine(w, &info), "AD 10 +5");
}

// Every weapon at every level shows its attack bonus in at most seven significant digits,
// never a float's last bits ("+4.2000003").
TEST_F(ShopUITest, AttackBonusesShowNoFloatNoise) {
  for (int id = 1;; ++id) {
    wqPanel* cell = shop().cellOf(id);
    if (!cell) break;
    for (int level = 2; level <= 60; ++level) {
      WqInfo info;
      info.Level.set(level);
      const std::string line = wqPanel::adLine(*cell->wq, &info);
      const std::string bonus = line.substr(line.find('+') + 1);
      int digits = 0;
      for (char c : bonus) digits += (c >= '0' && c <= '9') ? 1 : 0;
      EXPECT_LE(digits, 7) << line;
      const float value = GameData::calaUpAd(*cell->wq, &info);
      EXPECT_NEAR(std::stof(bonus), value, 1e-6f * std::max(1.0f, value)) << line;
    }
  }
}

TEST_F(ShopUITest, EquippingMarksOneWeaponOnly) {
  save().Money.set(shop().cellOf(2)->wq->Money.get());
  shop().cellOf(2)->onUpButtonClick();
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
  b.invokeClick();
  EXPECT_EQ(save().Money.get(), 0);
  int records = 0;
  for (const WqInfo& w : *save().wqTa.wqList) records += w.id == 2;
  EXPECT_EQ(records, 1);
  EXPECT_EQ(record(2)->Level.get(), 1);
}

}  // namespace
}  // namespace qb::game::progtest
