/*
 * Spends from and pays into the wallet through free functions and checks the balances left in the
 * process-wide GameData save. No wallet object is passed around, so the calls and the assertions
 * meet only in that shared record. The fixture therefore drops the GameData instance before and
 * after each test, and s() reads the current record anew at each use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/state/GameData.h"
#include "game/state/Wallet.h"

namespace qb::game {
namespace {

class WalletTest : public ::testing::Test {
 protected:
  WalletTest() {
    GameData::resetInstance();
    GameData::Instance().resetSaveInfo();
  }
  ~WalletTest() override { GameData::resetInstance(); }
  SaveInfo& s() { return *GameData::Instance().saveInfo; }
};

TEST_F(WalletTest, EveryOrderOfPaymentsAndPayoutsStaysAtOrAboveZero) {
  // Steps run in order on 150 money and 20 diamonds; each spend re-checks the stock.
  struct Case {
    const char* name;
    std::vector<std::function<bool()>> steps;
    std::vector<bool> paid;
    int money, diamond;
  };
  // These factories only capture the amount; nothing is spent until the loop calls the closure, so
  // each step sees the balance left by the one before.
  auto spend = [](int m) { return [m] { return wallet::trySpend(wallet::money(m)); }; };
  auto spendD = [](int d) { return [d] { return wallet::trySpend(wallet::diamond(d)); }; };
  auto gain = [](int m) {
    return [m] {
      wallet::payout(m, 0);
      return true;
    };
  };
  const Case cases[] = {
      {"two clicks on one price", {spend(100), spend(100)}, {true, false}, 50, 20},
      {"exactly all", {spend(150)}, {true}, 0, 20},
      {"a payout between", {spend(100), gain(60), spend(100)}, {true, true, true}, 10, 20},
      {"diamonds short, money plenty", {spendD(21), spend(10)}, {false, true}, 140, 20},
      {"a negative price", {spend(-50)}, {false}, 150, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s().Money.set(150);
    s().Diamond.set(20);
    // gain() returns true to fill its slot in paid, which is indexed in step with steps: 150 - 100
    // + 60 - 100 leaves 10.
    for (size_t i = 0; i < c.steps.size(); ++i) EXPECT_EQ(c.steps[i](), c.paid[i]) << i;
    EXPECT_EQ(s().Money.get(), c.money);
    EXPECT_EQ(s().Diamond.get(), c.diamond);
  }
}

TEST_F(WalletTest, GoodsAreHandedOverOnlyWhenPaid) {
  s().Money.set(99);
  int goods = 0;
  EXPECT_FALSE(wallet::trySpend(wallet::money(100), [&] { ++goods; }));
  s().Money.add(1);
  EXPECT_TRUE(wallet::trySpend(wallet::money(100), [&] { ++goods; }));
  EXPECT_EQ(goods, 1);
  EXPECT_EQ(s().Money.get(), 0);
}

TEST_F(WalletTest, PayoutsSaturateAndRefuseNegatives) {
  // This is 47 below the largest 32-bit int, so adding 1000 would overflow without the cap.
  s().Money.set(2147483600);
  wallet::payout(1000, 0);
  EXPECT_EQ(s().Money.get(), 2147483647);
  wallet::payout(-5, -5);
  EXPECT_EQ(s().Money.get(), 2147483647);
  EXPECT_EQ(s().Diamond.get(), 0);
}

}  // namespace
}  // namespace qb::game
