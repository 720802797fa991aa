/*
 * Checks how achievements are drawn and claimed, from the first stage up to amounts near the int32
 * limit. A test writes a level and count into the live save, lets the panel draw the cell, then
 * claims directly or through the tip dialog and its advertisement. What was paid is read back from
 * the same save. Scripted advertisements must be queued before the press that plays them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ProgressionFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/AchvUI.h"
#include "game/screens/MyTipUI.h"

namespace qb::game::progtest {
namespace {

using AchvUITest = Progression;

// Returns a reference into the live save, so a set here is what the panel reads next.
AchvInfo& info(int id) { return GameData::Instance().saveInfo->achvTa.getAchvInfoById(id); }

// At stage 0 and stage 1 of achievement 0: one below the target, the target, one above.
TEST_F(AchvUITest, ClaimsAtTheTargetEdgesPayTheStageAndCarryTheExcess) {
  // Target and reward double with each stage: stage 3 needs 10 × 2^3 = 80 and pays 5 × 2^3 = 40.
  struct Case {
    int stage, target, reward;
  } cases[] = {{0, 10, 5}, {1, 20, 10}, {3, 80, 40}};
  for (const Case& c : cases)
    for (int delta : {-1, 0, 1}) {
      info(0).Level.set(c.stage);
      info(0).Count.set(c.target + delta);
      save().Diamond.set(0);
      // The record was changed directly, so the cell is drawn again before its button and texts
      // are read.
      achv().render_one(0);
      AchvCellPanel& cell = *achv().getAchvCellPanelById(0);
      EXPECT_EQ(cell.button->interactable, delta >= 0) << c.stage << " " << delta;
      EXPECT_EQ(cell.rateText->text, fmt::format("{}/{}", c.target + delta, c.target));
      EXPECT_EQ(cell.rawImage_diamondText->text, fmt::format("x{}", c.reward));
      const bool paid = achv().claim(0, c.stage, false);
      EXPECT_EQ(paid, delta >= 0);
      EXPECT_EQ(save().Diamond.get(), paid ? c.reward : 0);
      EXPECT_EQ(info(0).Level.get(), paid ? c.stage + 1 : c.stage);
      // Only the target is taken off: a count of 11 at target 10 leaves 1 towards the next stage.
      EXPECT_EQ(info(0).Count.get(), paid ? delta : c.target + delta);
    }
}

TEST_F(AchvUITest, AnAchievementReachedWithThePanelOpenBecomesClaimable) {
  open("AchvUI");
  AchvCellPanel& cell = *achv().getAchvCellPanelById(3);
  EXPECT_FALSE(cell.button->interactable);
  GameData::addAchvById(3, 10);
  // Nothing here asks for a redraw; the open panel has to pick up the new count by itself within
  // this time.
  h.run(1.1);
  EXPECT_TRUE(cell.button->interactable);
  EXPECT_EQ(cell.rateText->text, "10/10");
}

TEST_F(AchvUITest, TheDoubledClaimPaysTwiceTheReward) {
  // Stage 1 has target 20 and reward 10, so the doubled claim pays 20 and leaves 25 - 20 = 5.
  info(0).Level.set(1);
  info(0).Count.set(25);
  save().Diamond.set(0);
  open("AchvUI");
  achv().onClaim(0);
  h.run(0.7);
  ads->queue(ScriptedAdService::Outcome::Finished);
  press(tip().adButton);
  EXPECT_EQ(save().Diamond.get(), 20);
  EXPECT_EQ(info(0).Count.get(), 5);
}

// A plain claim while the doubled one's video plays: the late finish must not pay again or
// drive the count below zero.
TEST_F(AchvUITest, APlainClaimBeforeTheDoubledVideoEndsLeavesNothingToPayTwice) {
  info(0).Count.set(10);
  save().Diamond.set(0);
  open("AchvUI");
  achv().onClaim(0);
  h.run(0.7);
  ads->queue(ScriptedAdService::Outcome::Finished, ScriptedAdService::Timing::Held);
  press(tip().adButton);
  achv().claim(0, 0, false);  // the plain claim of the same offer, e.g. from a second dialog
  EXPECT_EQ(save().Diamond.get(), 5);
  // The plain claim already moved the level to 1 and used up the count, so the held finish finds
  // nothing to pay.
  ads->deliver();
  EXPECT_EQ(save().Diamond.get(), 5);
  EXPECT_EQ(info(0).Count.get(), 0);
  EXPECT_EQ(info(0).Level.get(), 1);
}

TEST_F(AchvUITest, AFinishDeliveredTwicePaysOnce) {
  info(0).Count.set(10);
  save().Diamond.set(0);
  open("AchvUI");
  achv().onClaim(0);
  h.run(0.7);
  ads->queue(ScriptedAdService::Outcome::Finished, ScriptedAdService::Timing::Twice);
  press(tip().adButton);
  // The first finish pays 2 × 5 and empties the count; the second meets stage 1 with 0 of 20.
  EXPECT_EQ(save().Diamond.get(), 10);
  EXPECT_EQ(info(0).Level.get(), 1);
}

// Late stages: the doubled reward is added in 64 bits and clamped, never wrapped.
TEST_F(AchvUITest, AHugeDoubledRewardIsClampedNotWrapped) {
  info(8).Level.set(40);
  info(8).Count.set(std::numeric_limits<int32_t>::max());
  EXPECT_FALSE(achv().claim(8, 40, true));  // 100 × 2^40 is beyond any count
  info(0).Level.set(27);  // target 10 × 2^27, reward 5 × 2^27, doubled 1342177280
  info(0).Count.set(std::numeric_limits<int32_t>::max());
  save().Diamond.set(2000000000);
  EXPECT_TRUE(achv().claim(0, 27, true));
  // 2000000000 + 1342177280 = 3342177280 is above 2147483647, so the balance stops at that limit.
  EXPECT_EQ(save().Diamond.get(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(info(0).Count.get(), std::numeric_limits<int32_t>::max() - 1342177280);
}

TEST_F(AchvUITest, ANewGamesFirstRenderShowsTenEmptyCells) {
  // With the list absent, render has to create the ten records before it can draw them.
  save().achvTa.list.reset();
  achv().render();
  EXPECT_EQ(save().achvTa.list->size(), 10u);
  for (int id = 0; id < 10; ++id) {
    AchvCellPanel& cell = *achv().getAchvCellPanelById(id);
    EXPECT_EQ(cell.rateText->text.substr(0, 2), "0/") << id;
    EXPECT_FALSE(cell.button->interactable);
    EXPECT_EQ(engine::ui::rectOf(cell.backImage_foreImage->gameObject()).sizeDelta().x, 0.0f);
  }
}

}  // namespace
}  // namespace qb::game::progtest
