// The whole weapon shop bought through the screen: every cell is scrolled to as a finger
// scrolls the list, bought at the price it shows and taken in hand.
#include <gtest/gtest.h>

#include "game/automation/ScriptDriver.h"
#include "game/battle/Wq.h"
#include "game/progression/ShopUI.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {

TEST(ShopFlow, EveryWeaponForMoneyOrDiamondsIsBoughtAndEquippedThroughTheList) {
  auto h = test::GameHarness::savedGame();
  constexpr int kMoney = 2000000000, kDiamonds = 100000000;
  h->save().Money.set(kMoney);
  h->save().Diamond.set(kDiamonds);
  h->run(1.5);
  ASSERT_TRUE(h->tap("ta_商店").ok);
  h->run(1.0);
  ShopUI* shop = GameData::Instance().shopUI.get();
  ASSERT_TRUE(shop);
  int money = 0, diamond = 0;
  int64_t spentMoney = 0, spentDiamonds = 0;
  for (auto& cell : shop->wqPanelList) {
    ASSERT_TRUE(cell && cell->wq);
    const Wq& w = *cell->wq;
    if (wqPanel::isEventGift(w) || GameData::getWqInfoByWq(&w)) continue;
    SCOPED_TRACE(w.id);
    const std::string path = cell->gameObject().path();
    ASSERT_TRUE(h->driver().scrollTo(path).ok) << h->driver().scrollTo(path).reason;
    const int64_t m0 = h->save().Money.get(), d0 = h->save().Diamond.get();
    ASSERT_TRUE(h->press(path + "/upButton").ok);
    ASSERT_TRUE(GameData::getWqInfoByWq(&w));
    spentMoney += m0 - h->save().Money.get();
    spentDiamonds += d0 - h->save().Diamond.get();
    EXPECT_EQ(m0 - h->save().Money.get(), w.Money.get());
    EXPECT_EQ(d0 - h->save().Diamond.get(), w.Diamond.get());
    (w.Money.get() > 0 ? money : diamond) += 1;
    ASSERT_TRUE(h->press(path + "/equipButton").ok);
    EXPECT_EQ(GameData::getEquipWqInfo()->id, w.id);
  }
  // The shipped shop sells for both currencies.
  EXPECT_GT(money, 0);
  EXPECT_GT(diamond, 0);
  EXPECT_EQ(h->save().Money.get(), kMoney - spentMoney);
  EXPECT_EQ(h->save().Diamond.get(), kDiamonds - spentDiamonds);

  // Levels are paid in money up to the weapon's cap and in diamonds past it, from any row.
  for (const int past : {0, 1}) {
    SCOPED_TRACE(past ? "past the cap" : "at the cap");
    h->save().Money.set(kMoney);
    h->save().Diamond.set(kDiamonds);
    for (auto& cell : shop->wqPanelList)
      if (WqInfo* info = GameData::getWqInfoByWq(cell->wq.get()))
        info->Level.set(cell->wq->maxLevel + past);
    h->run(1.1);  // the rows show their new prices on their next redraw
    for (auto& cell : shop->wqPanelList) {
      const Wq& w = *cell->wq;
      WqInfo* info = GameData::getWqInfoByWq(&w);
      if (!info) continue;
      SCOPED_TRACE(w.id);
      const std::string path = cell->gameObject().path() + "/upButton";
      ASSERT_TRUE(h->driver().scrollTo(path).ok);
      const int64_t m0 = h->save().Money.get(), d0 = h->save().Diamond.get();
      ASSERT_TRUE(h->press(path).ok);
      const int B = wqPanel::basePrice(w), level = w.maxLevel + past;
      EXPECT_EQ(m0 - h->save().Money.get(), past ? 0 : GameData::calaMoneyByLevel(B, level));
      EXPECT_EQ(d0 - h->save().Diamond.get(), past ? GameData::calaDiamondByLevel(B, level) : 0);
      EXPECT_EQ(info->Level.get(), level + 1);
    }
  }
}

}  // namespace
}  // namespace qb::game
