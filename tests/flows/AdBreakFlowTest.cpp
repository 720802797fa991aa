// A rewarded video watched in the middle of a fight, through the sponsor break the desktop
// build plays: the fight stands still for the break and goes on after it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/FightController.h"
#include "game/battle/Monster.h"
#include "game/i18n/MyI18N.h"
#include "game/services/MyAdController.h"
#include "game/services/SponsorBreakAdService.h"
#include "game/state/GameData.h"
#include "game/state/Wallet.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using namespace qb::engine;

TEST(AdBreakFlow, TheFightStandsStillDuringTheBreakAndTheRewardArrivesAfterIt) {
  Resources::ScopedRoot root(std::string(QB_SOURCE_DIR) + "/assets");
  MyI18N::resetInstance();
  {
    test::GameHarness h(test::GameHarness::smallContent({{1, 3, 1.0f}}));
    MyAdController::Instance().setMode("sponsor");
    h.startFight(1, 1);
    h.run(4.0);
    auto live = test::liveMonsters();
    ASSERT_FALSE(live.empty());
    Ref<Monster> m = live.front();
    const glm::vec3 before = m->transform().position();
    const int money = GameData::Instance().saveInfo->Money.get();

    ASSERT_TRUE(MyAdController::Instance().ShowRewardedVideo([] { wallet::payout(500, 0); }));
    EXPECT_EQ(GameData::Instance().gameStatus, GameStatus::Pause);
    h.run(3.0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->transform().position(), before);
    EXPECT_TRUE(SponsorBreakAdService::activeCard());
    // A press on a skill button lands on the card's veil instead.
    GameObject* skill = h.world().canvas->find("skillBar/skill_0");
    ASSERT_TRUE(skill);
    GameObject* hit = h.engine().system<EventSystem>()->raycast(ui::screenCenter(*skill));
    ASSERT_TRUE(hit);
    while (hit->parent()) hit = hit->parent();
    EXPECT_EQ(hit, SponsorBreakAdService::activeCard());

    h.run(2.5);  // the break ends by itself: a watched video
    EXPECT_FALSE(SponsorBreakAdService::activeCard());
    EXPECT_EQ(GameData::Instance().gameStatus, GameStatus::Fight);
    EXPECT_EQ(GameData::Instance().saveInfo->Money.get(), money + 500);
    h.run(1.0);
    ASSERT_TRUE(m);
    EXPECT_NE(m->transform().position(), before);
  }
  MyAdController::resetInstance();
  MyI18N::resetInstance();
}

}  // namespace
}  // namespace qb::game
