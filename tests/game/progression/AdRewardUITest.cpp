/*
 * Follows an advertisement offer through its life: it comes in after a wait, slides to the spot
 * for the city or the fight, pulses, and leaves when taken or when its countdown ends. The tests
 * move game time forward and look up whichever of the three offers is showing, since its index is
 * not fixed. Game status and the advertisement switch decide whether one may appear.
 */
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/AdRewardUI.h"

namespace qb::game::progtest {
namespace {

class AdRewardUITest : public Progression {
 protected:
  AdRewardUI& offers() { return *at("AdRewardUI")->getComponent<AdRewardUI>(); }
  // Gives the lowest index on offer, or -1 when there is none; callers assert on that before using
  // it as a child index.
  int shownOffer() {
    for (int i = 0; i < 3; ++i)
      if (offers().offered(i)) return i;
    return -1;
  }
};

// An offer pays once: it leaves as soon as its gift is granted, and a second video watched
// on the same offer grants nothing.
TEST_F(AdRewardUITest, AnOfferIsTakenAwayOnceItsGiftIsGranted) {
  h.run(56);
  const int i = shownOffer();
  ASSERT_GE(i, 0);
  const int money = save().Money.get(), diamonds = save().Diamond.get();
  // A gift box may be waiting or already on display, so both are counted.
  const int boxes = static_cast<int>(gift().pendingCount() + gift().shownCells().size());
  ads->queue(ScriptedAdService::Outcome::Finished);
  offers().onOfferTap(i);
  EXPECT_FALSE(offers().offered(i));
  const int paidMoney = save().Money.get(), paidDiamonds = save().Diamond.get();
  // Any one kind of gain is enough, as the gift depends on the offer. Skill counts are compared
  // with 0, which relies on the save starting without skills.
  EXPECT_TRUE(paidMoney > money || paidDiamonds > diamonds ||
              static_cast<int>(gift().pendingCount() + gift().shownCells().size()) > boxes ||
              save().SkillCount1.get() + save().SkillCount2.get() + save().SkillCount3.get() +
                      save().SkillCount4.get() >
                  0);
  // A finished video is ready again, so a second tap that still played one would show up in the
  // balances.
  ads->queue(ScriptedAdService::Outcome::Finished);
  offers().onOfferTap(i);
  EXPECT_EQ(save().Money.get(), paidMoney);
  EXPECT_EQ(save().Diamond.get(), paidDiamonds);
  h.run(1.0);
  EXPECT_FALSE(h.world().canvas->find("AdRewardUI")->child(static_cast<size_t>(i))->activeSelf());
}

TEST_F(AdRewardUITest, NoOfferWhileAdvertisementsAreOffOrOutsideTheCityAndFights) {
  gd().isOpenAd = false;
  h.run(56);
  EXPECT_EQ(shownOffer(), -1);
  gd().isOpenAd = true;
  gd().gameStatus = GameStatus::SelectLevel;
  h.run(56);
  EXPECT_EQ(shownOffer(), -1);
  gd().gameStatus = GameStatus::MianCity;
  // Six seconds are enough here, against 56 at the start: the return to the city does not begin a
  // full new wait.
  h.run(6);
  EXPECT_GE(shownOffer(), 0);
}

TEST_F(AdRewardUITest, AnOfferSlidesToTheCitySpotOrTheFightSpot) {
  h.run(56);
  int i = shownOffer();
  ASSERT_GE(i, 0);
  auto spot = [&](int k) {
    return engine::ui::rectOf(*h.world().canvas->find("AdRewardUI")->child(static_cast<size_t>(k)))
        .anchoredPosition();
  };
  EXPECT_EQ(spot(i), glm::vec2(offers().pos1));
  // Outlasts the city offer, so the one found later has come in during the fight.
  h.run(AdRewardUI::kCountdownSeconds + 3);
  gd().gameStatus = GameStatus::Fight;
  h.run(30);
  i = shownOffer();
  ASSERT_GE(i, 0);
  // Lets the slide end, because the position is compared exactly.
  h.run(1.0);
  EXPECT_EQ(spot(i), glm::vec2(offers().pos2));
  gd().gameStatus = GameStatus::MianCity;
}

// The pulse a second after an offer comes in swings the scale by scale1Vec on top of its own,
// as the tween adds its punch to the start: a visible pop, not one percent.
TEST_F(AdRewardUITest, AnOfferPulsesByItsFullAmount) {
  int i = -1;
  // Steps frame by frame to catch the offer as it appears, before its pulse; the limit is 3600
  // frames.
  for (int f = 0; f < 60 * 60 && i < 0; ++f) {
    h.frames(1);
    i = shownOffer();
  }
  ASSERT_GE(i, 0);
  engine::GameObject& b = *h.world().canvas->find("AdRewardUI")->child(static_cast<size_t>(i));
  float peak = 0;
  for (int f = 0; f < 120; ++f) {
    h.frames(1);
    peak = std::max(peak, b.transform().localScale().x);
  }
  // Half the punch is asked for, since sampling once a frame can miss the very top.
  EXPECT_GT(peak, 1 + 0.5f * offers().scale1Vec.x);
  EXPECT_NEAR(b.transform().localScale().x, 1, 1e-3);
}

TEST_F(AdRewardUITest, AnOfferLeavesByItselfAfterItsCountdown) {
  h.run(56);
  const int i = shownOffer();
  ASSERT_GE(i, 0);
  // Covers the slide in, the countdown and the slide out, with half a second to spare.
  h.run(AdRewardUI::kCountdownSeconds + 2 * AdRewardUI::kSlideSeconds + 0.5);
  EXPECT_FALSE(offers().offered(i));
}

}  // namespace
}  // namespace qb::game::progtest
