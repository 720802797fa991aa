// A buy button the purse does not cover, at every place the player spends: its press says how
// much of which currency is missing, and offers the video that stands in there. The garden's
// planting and unlocking have their own (the video does the purchase); everywhere else it is
// the floating offers' gift of the missing currency, paid through the gift panel.
#include <gtest/gtest.h>

#include <functional>

#include "GardenFixture.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/progression/GiftUI.h"
#include "game/progression/MainCityUI.h"
#include "game/progression/QiangUI.h"
#include "game/progression/ShopUI.h"
#include "game/state/Wallet.h"
#include "support/TempDir.h"

namespace qb::game {
namespace {
using namespace qb::engine;

class OfferTest : public gardentest::Garden {
 protected:
  template <class T>
  T& panel(const char* name) {
    return *h.world().canvas->find(name)->getComponent<T>();
  }
  GiftUI& gift() { return panel<GiftUI>("GiftUI"); }
  wqPanel& weapon(int id) {
    ShopUI& shop = panel<ShopUI>("ShopUI");
    if (!shop.cellOf(id)) {
      shop.openUi->Show();  // the cells are made when the shop first shows
      h.run(0.7);
      shop.openUi->Hide();
      h.run(0.7);
    }
    return *shop.cellOf(id);
  }
  // Closes the dialog and any reward window, and lets them slide away.
  void settle() {
    if (tipPanel().isShow) tipPanel().Hide();
    for (int i = 0; i < 4 && gift().openOpenUI->isShow; ++i) {
      gift().onOk();
      h.run(0.8);
    }
    h.run(0.8);
  }
};

struct Place {
  const char* what;
  std::function<void(SaveInfo&)> setUp;  // leaves the purse short
  std::function<void()> press;
  CostType currency;
  int missing;
  // The place's own video: what it must have done once watched (null: the currency's gift).
  std::function<bool(SaveInfo&)> ownVideoDid;
};

TEST_F(OfferTest, EachShortPressNamesWhatIsMissingAndItsVideoGrantsWhatThatVideoGives) {
  const int upgrade = GameData::calaMainCityCost(0);
  const Place places[] = {
      {"city upgrade", [](SaveInfo& s) { s.Money.set(0); },
       [this] { panel<MainCityUI>("MainCityUI").onUpgrade(); }, CostType::Money, upgrade, nullptr},
      {"gift tower build", [](SaveInfo& s) { s.Money.set(100); },
       [this] { panel<MainCityUI>("MainCityUI").onBuild(0); }, CostType::Money, 400, nullptr},
      {"weapon bought for money", [](SaveInfo& s) { s.Money.set(1000); },
       [this] { weapon(2).onUpButtonClick(); }, CostType::Money, 2000, nullptr},
      {"weapon bought for diamonds", [](SaveInfo& s) { s.Diamond.set(300); },
       [this] { weapon(15).onUpButtonClick(); }, CostType::Diamond, 500, nullptr},
      {"weapon level", [](SaveInfo& s) { s.Money.set(0); }, [this] { weapon(1).onUpButtonClick(); },
       CostType::Money, GameData::calaMoneyByLevel(2000, 1), nullptr},
      {"wall level", [](SaveInfo& s) { s.Money.set(30); },
       [this] { panel<QiangUI>("QiangUI").upgrade(); }, CostType::Money, 70, nullptr},
      {"money box", [](SaveInfo& s) { s.Money.set(999); }, [this] { gift().onMoneyBox(); },
       CostType::Money, 1, nullptr},
      {"diamond box", [](SaveInfo& s) { s.Diamond.set(0); }, [this] { gift().onDiamondBox(); },
       CostType::Diamond, 500, nullptr},
      {"garden: a diamond kind", [](SaveInfo& s) { s.Diamond.set(0); },
       [this] { shop(7).onClick(); }, CostType::Diamond, 0, nullptr},
      {"garden: planting a money kind",
       [](SaveInfo& s) {
         s.Money.set(0);
         s.plantTa.list = std::vector<Plant>{};
       },
       [this] { shop(4).onClick(); }, CostType::Money, 0,
       [](SaveInfo& s) { return s.plantTa.list && s.plantTa.list->size() == 1; }},
      {"garden: unlocking a kind",
       [](SaveInfo& s) {
         s.Money.set(0);
         (*s.shopLock)[1] = 0;
       },
       [this] { shop(1).onClick(); }, CostType::Money, 0,
       [](SaveInfo& s) { return (*s.shopLock)[1] == 1; }},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    ready();
    save().shopLock = std::vector<int32_t>{1, 1, 1, 1, 1, 0, 1, 1};
    save().Money.set(100000);
    p.setUp(save());
    // The garden's prices come from its entries.
    int missing = p.missing;
    if (missing == 0)
      missing = p.currency == CostType::Diamond ? shop(7).Diamond.get() - save().Diamond.get()
                : std::string(p.what).find("unlock") != std::string::npos ? shop(1).lockMoney
                                                                          : shop(4).Money.get();
    const int money = save().Money.get(), diamonds = save().Diamond.get();
    p.press();
    h.run(0.7);
    ASSERT_TRUE(tipPanel().isShow);
    EXPECT_EQ(tip().text1->text,
              MyI18N::Instance().getLang(
                  p.currency == CostType::Money ? "missingMoney" : "missingDiamond", missing));
    ASSERT_TRUE(tip().adButton->gameObject().activeInHierarchy());
    const bool money_ = p.currency == CostType::Money;
    const GiftUI::Range gain = GiftUI::videoGift(save().mainTa.Level.get(), money_);
    if (!p.ownVideoDid) {
      EXPECT_EQ(
          tip().adButton_text->text,
          MyI18N::Instance().getLang(money_ ? "ad_moneyGift" : "ad_diamondGift",
                                     std::to_string(gain.low) + "-" + std::to_string(gain.high)));
    }
    ads->queue(ScriptedAdService::Outcome::Finished);
    press(tip().adButton);
    h.run(0.8);
    EXPECT_FALSE(tipPanel().isShow);
    if (p.ownVideoDid) {
      EXPECT_TRUE(p.ownVideoDid(save()));
      EXPECT_EQ(save().Money.get(), money);  // granted without payment
      EXPECT_EQ(save().Diamond.get(), diamonds);
    } else {
      // The video gift of the missing currency, shown in the reward window.
      const int got = money_ ? save().Money.get() - money : save().Diamond.get() - diamonds;
      EXPECT_GE(got, gain.low);
      EXPECT_LE(got, gain.high);
      EXPECT_EQ(money_ ? save().Diamond.get() - diamonds : save().Money.get() - money, 0);
      ASSERT_EQ(gift().shownCells().size(), 1u);
      EXPECT_EQ(gift().shownCells()[0].second, std::to_string(got));
    }
    settle();
  }
}

// The slot offer's own video adds the slot, and its body says what the price still lacks.
TEST_F(OfferTest, TheSlotOfferSaysWhatItLacksAndItsVideoAddsTheSlot) {
  ready(1);
  save().plantTa.list = std::vector<Plant>{Plant{4, kStart, kStart + 900}};
  save().Money.set(120);
  shop(4).onClick();
  h.run(0.7);
  ASSERT_TRUE(tip().cost());
  const int lacks = tip().cost()->Cost.get() - 120;
  EXPECT_NE(tip().text1->text.find(MyI18N::Instance().getLang("missingMoney", lacks)),
            std::string::npos)
      << tip().text1->text;
  ads->queue(ScriptedAdService::Outcome::Finished);
  press(tip().adButton);
  EXPECT_EQ(save().plantTa.MaxCount.get(), 2);
  EXPECT_EQ(save().Money.get(), 120);
}

// Without advertisements the shortage is said, and nothing is offered for it.
TEST_F(OfferTest, WithAdvertisementsOffTheShortageIsSaidWithoutAVideo) {
  MyAdController::Instance().setMode("off");
  save().Money.set(0);
  panel<MainCityUI>("MainCityUI").onBuild(0);
  h.run(0.7);
  ASSERT_TRUE(tipPanel().isShow);
  EXPECT_EQ(tip().text1->text, "500 more coins needed");
  EXPECT_FALSE(tip().adButton->gameObject().activeInHierarchy());
}

// While nothing can be saved, a video's gift could not be kept: the shortage is said, and no
// video is offered for it.
TEST_F(OfferTest, WhileNothingCanBeSavedTheShortageIsSaidWithoutAVideo) {
  const test::TempDir dir("offer");
  std::string error;
  auto writable = Preferences::open(dir / "prefs.sqlite", error);
  auto readOnly = Preferences::openReadOnly(dir / "prefs.sqlite", error);
  ASSERT_TRUE(writable && readOnly) << error;
  ASSERT_TRUE(gd().bindStorage(*readOnly, GameConfig{}, error)) << error;
  save().Money.set(500);
  ASSERT_FALSE(wallet::trySpend(wallet::money(100)));  // the save fails, and is known to
  ASSERT_FALSE(gd().saveFailure().empty());
  save().Money.set(0);
  panel<MainCityUI>("MainCityUI").onBuild(0);
  h.run(0.7);
  ASSERT_TRUE(tipPanel().isShow);
  EXPECT_EQ(tip().text1->text, "500 more coins needed");
  EXPECT_FALSE(tip().adButton->gameObject().activeInHierarchy());
  gd().unbindStorage();
}

}  // namespace
}  // namespace qb::game
