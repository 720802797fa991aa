// A restless player: for a few thousand frames, random presses on whatever button is on the
// screen and can be pressed, random tower taps and keys, and advertisements that finish, are
// skipped, fail, error out, come late or twice. Whatever the order, money and diamonds never
// go below zero and the panel stack never holds a panel twice.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/resources/Resources.h"
#include "game/battle/FightController.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/OpenUI.h"
#include "game/services/MyAdController.h"
#include "game/services/ScriptedAdService.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using namespace qb::engine;
using test::GameHarness;

void expectSound(uint64_t seed, int step) {
  GameData& gd = GameData::Instance();
  ASSERT_TRUE(gd.saveInfo) << "seed " << seed << " step " << step;
  ASSERT_GE(gd.saveInfo->Money.get(), 0) << "seed " << seed << " step " << step;
  ASSERT_GE(gd.saveInfo->Diamond.get(), 0) << "seed " << seed << " step " << step;
  std::set<const OpenUI*> seen;
  for (const Ref<OpenUI>& p : gd.openStack) {
    ASSERT_TRUE(p) << "a dead panel on the stack, seed " << seed << " step " << step;
    ASSERT_TRUE(seen.insert(p.get()).second)
        << p->gameObject().name() << " twice on the stack, seed " << seed << " step " << step;
  }
  ASSERT_EQ(gd.isOpenWin, !gd.openStack.empty()) << "seed " << seed << " step " << step;
}

void restlessPlayer(uint64_t seed, int steps) {
  auto h = GameHarness::savedGame({.seed = seed});
  SaveInfo& s = h->save();
  // Every tower built and a purse that can buy something, so the panels have work to do.
  for (auto* ta : {&s.wqTa.unLock, &s.achvTa.unLock, &s.giftTa.unLock, &s.adTa.unLock,
                   &s.monsterTa.unLock, &s.plantTa.unLock})
    *ta = 1;
  s.Money.set(3000);
  s.Diamond.set(40);
  h->run(1.5);

  static const char* const kTowers[] = {"ta_商店", "ta_成就", "ta_礼物",
                                        "ta_攻击", "ta_饲养", "ta_种植"};
  static const char* const kKeys[] = {"up", "down", "left", "right", "enter", "escape"};
  std::mt19937_64 rng(seed);
  auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };

  for (int step = 0; step < steps; ++step) {
    const size_t roll = pick(100);
    if (roll < 55) {
      const nlohmann::json d = h->driver().dump();
      std::vector<std::string> live;
      for (const auto& b : d["buttons"])
        if (b["interactable"].get<bool>()) live.push_back(b["path"].get<std::string>());
      if (!live.empty()) h->press(live[pick(live.size())]);
    } else if (roll < 70) {
      h->tap(kTowers[pick(std::size(kTowers))]);
    } else if (roll < 75) {
      h->driver().act({{"do", "key"}, {"key", kKeys[pick(std::size(kKeys))]}});
    } else if (roll < 85) {
      static const char* const kResults[] = {"finished", "skipped", "failed", "error", "none"};
      static const char* const kTimings[] = {"now", "held", "twice"};
      h->driver().act({{"do", "ad"},
                       {"result", kResults[pick(std::size(kResults))]},
                       {"timing", kTimings[pick(std::size(kTimings))]}});
    } else if (roll < 90) {
      h->ads().deliver();
    } else if (roll < 91) {
      // Now and then a fight, started as the difficulty button does, and left for the city.
      GameData& gd = GameData::Instance();
      if (gd.gameStatus == GameStatus::MianCity && gd.openStack.empty()) {
        h->startFight(1, 1);
      } else if (gd.gameStatus == GameStatus::Fight) {
        h->fight().AbortFight();
      }
    } else if (roll < 93) {
      // Money to spend again once the purse runs dry.
      s.Money.add(2000);
      s.Diamond.add(20);
    }
    h->frames(1 + static_cast<int>(pick(20)));
    expectSound(seed, step);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // Whatever is still held arrives at last, into a game that goes on.
  while (h->ads().deliver()) {
    h->frames(2);
    expectSound(seed, steps);
    if (::testing::Test::HasFatalFailure()) return;
  }
  h->run(2.0);
  expectSound(seed, steps);
}

TEST(RandomClickFlow, MoneyDiamondsAndThePanelStackStaySoundUnderRandomPlay) {
  Resources::ScopedRoot root(std::string(QB_SOURCE_DIR) + "/assets");
  for (uint64_t seed : {1u, 7u, 2026u}) {
    restlessPlayer(seed, 1500);
    if (HasFatalFailure()) break;
  }
  MyAdController::resetInstance();
  MyI18N::resetInstance();
}

}  // namespace
}  // namespace qb::game
