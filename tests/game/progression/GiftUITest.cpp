#include <gtest/gtest.h>

#include <set>

#include "ProgressionFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/progression/GiftUI.h"
#include "game/screens/MainController.h"

namespace qb::game::progtest {
namespace {

using GiftUITest = Progression;

TEST_F(GiftUITest, TheFreeBoxComesBackAfterExactlyEightHours) {
  const int t0 = GameData::getNowSecond();
  save().giftTa.startTime = t0;
  struct Case {
    int after;
    bool open;
    const char* text;
  } cases[] = {{28799, false, "00:00:01"}, {28800, true, nullptr}, {28801, true, nullptr}};
  for (const Case& c : cases) {
    clock->set(dateOf((t0 + c.after) / 86400, (t0 + c.after) % 86400));
    gift().render_button();
    EXPECT_EQ(gift().rawImage1_upButton->interactable, c.open) << c.after;
    EXPECT_EQ(gift().rawImage1_upButton_text->text,
              c.text ? c.text : MyI18N::Instance().getLang("free"))
        << c.after;
  }
}

// A second press on a free box just taken (a stale button) opens nothing.
TEST_F(GiftUITest, TheFreeBoxHandlerChecksTheTimeAgain) {
  save().giftTa.startTime = 0;
  gift().onFreeBox();
  const int taken = save().giftTa.startTime;
  EXPECT_EQ(taken, GameData::getNowSecond());
  const size_t shown = gift().shownCells().size() + gift().pendingCount();
  advance(60);
  gift().onFreeBox();
  EXPECT_EQ(save().giftTa.startTime, taken);
  EXPECT_EQ(gift().shownCells().size() + gift().pendingCount(), shown);
}

// Moving the clock forward to take the box and back again gains nothing: the wait runs from
// when it was taken, so the next box is as far off as real time makes it. Only the figure
// shown stops at the box's period.
TEST_F(GiftUITest, MovingTheClockForwardAndBackGainsNoBox) {
  save().giftTa.startTime = GameData::getNowSecond();
  const int t0 = GameData::getNowSecond();
  int boxes = 0;
  auto tryBox = [&] {
    const int before = save().giftTa.startTime;
    gift().onFreeBox();
    boxes += save().giftTa.startTime != before;
  };
  // Forward a day, take the box; back to the start: no box for a day and eight hours.
  clock->set(dateOf((t0 + 86400) / 86400, (t0 + 86400) % 86400));
  tryBox();
  EXPECT_EQ(boxes, 1);
  clock->set(dateOf(t0 / 86400, t0 % 86400));
  gift().render_button();
  EXPECT_EQ(gift().freeWait(), 86400 + 28800);
  EXPECT_EQ(gift().rawImage1_upButton_text->text, "08:00:00");  // the figure is clamped
  EXPECT_FALSE(gift().rawImage1_upButton->interactable);
  for (int step = 0; step < 10; ++step) {
    advance(3600);
    tryBox();
  }
  EXPECT_EQ(boxes, 1);  // ten real hours later: still none
  advance(86400 + 28800 - 36000);
  tryBox();
  EXPECT_EQ(boxes, 2);
}

TEST_F(GiftUITest, PaidBoxesAtTheirPriceEdges) {
  for (int delta : {-1, 0, 1}) {
    save().Money.set(1000 + delta);
    save().Diamond.set(500 + delta);
    gift().render_button();
    // Dimmed while short, and still pressable: the press says what is missing.
    EXPECT_EQ(gift().rawImage2_upButton->looksDisabled, delta < 0);
    EXPECT_EQ(gift().rawImage3_upButton->looksDisabled, delta < 0);
    EXPECT_TRUE(gift().rawImage2_upButton->interactable);
    gift().onMoneyBox();
    gift().onDiamondBox();
    EXPECT_GE(save().Money.get(), 0);
    if (delta < 0) {
      EXPECT_EQ(save().Money.get(), 999);
      EXPECT_EQ(save().Diamond.get(), 499);
    }
  }
}

// Cells beyond the eight that grant something are never drawn.
// The names shown over the tiles of the window now.
std::vector<std::string> tileNames() {
  std::vector<std::string> out;
  engine::GameObject* grid = engine::Engine::current().find("Canvas/GiftOpenUI/grid");
  for (size_t i = 0; grid && i < grid->childCount(); ++i) {
    engine::GameObject* n = grid->child(i)->find("name");
    engine::Text* t = n ? n->getComponent<engine::Text>() : nullptr;
    out.push_back(t ? t->text : "");
  }
  return out;
}

TEST_F(GiftUITest, ARandomBoxDrawsOnlyCellsThatGrant) {
  GameObject& extra = h.engine().createObject("nothingCell");
  extra.setActive(false);
  gift().cellList.emplace_back(&extra);
  std::set<int> counts;
  for (int k = 0; k < 60; ++k) {
    gift().openGift(3);
    h.run(1.4);  // the window slides in
    const auto cells = gift().shownCells();
    counts.insert(static_cast<int>(cells.size()));
    for (const auto& [name, text] : cells) EXPECT_NE(name, "nothingCell");
    // One tile a kind, named: the draws of one kind add up on it.
    std::set<std::string> kinds;
    for (const std::string& title : tileNames()) {
      EXPECT_FALSE(title.empty());
      EXPECT_TRUE(kinds.insert(title).second) << title;
    }
    gift().onOk();
    h.run(0.7);
  }
  // Four to seven draws over eight kinds of cell: one tile at the least, seven at the most.
  EXPECT_GE(*counts.begin(), 1);
  EXPECT_LE(*counts.rbegin(), 7);
}

// Two draws of coins in one box make one coin tile with both amounts; other kinds stay apart.
TEST_F(GiftUITest, TheSameKindTwiceIsOneTileWithTheSum) {
  const auto& c = gift().cellList;
  ASSERT_GE(c.size(), 8u);
  const std::vector<GiftUI::Cell> drawn = {{c[4], {}, "gainMoney"},   {c[0], {}, "skill_name0"},
                                           {c[6], {}, "gainMoney"},   {c[1], {}, "skill_name1"},
                                           {c[0], {}, "skill_name0"}, {c[5], "20", "gainDiamond"}};
  const auto tiles = GiftUI::merged(drawn);
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(tiles[0].text, "1188");  // 300 + 888
  EXPECT_EQ(tiles[1].text, "2");     // the first skill twice
  EXPECT_EQ(tiles[2].text, "1");
  EXPECT_EQ(tiles[3].text, "20");
}

TEST_F(GiftUITest, TheOfflineWindowClosesWithOkBeforeTheGiftPanelWasEverShown) {
  save().save_lastTime = GameData::getNowSecond() - 3600;
  GameObject* root = h.engine().find("MainController");
  root->getComponent<MainController>()->firstExec = false;
  const int before = save().Money.get();
  h.run(1.5);
  EXPECT_EQ(save().Money.get(), before + 72);  // power 1 × 3600 s × 10 / 500
  ASSERT_TRUE(gift().openOpenUI->isShow);
  EXPECT_FALSE(gift().openUi->isShow);
  EXPECT_EQ(gift().shownCells().size(), 1u);  // money only, no diamonds
  ASSERT_TRUE(pressAt("GiftOpenUI/button1"));
  h.run(0.7);
  EXPECT_FALSE(gift().openOpenUI->isShow);
}

// A gift won by an advertisement in a fight is paid at once and shown after the fight.
TEST_F(GiftUITest, AGiftDuringAFightIsPaidAtOnceAndShownInTheCity) {
  gd().gameStatus = GameStatus::Fight;
  const int before = save().Money.get();
  gift().openMoneyGitf();
  EXPECT_GE(save().Money.get(), before + 200);
  h.run(1.0);
  EXPECT_FALSE(gift().openOpenUI->isShow);
  EXPECT_EQ(gift().pendingCount(), 1u);
  gd().gameStatus = GameStatus::SelectLevel;
  h.run(1.0);
  EXPECT_TRUE(gift().openOpenUI->isShow);
  EXPECT_EQ(gift().pendingCount(), 0u);
}

TEST_F(GiftUITest, BundlesGrantTheirWeaponOnceAndUnlockThePlants) {
  const int before = save().Money.get();
  gift().openSpecialGift("2");
  gift().openSpecialGift("2");
  int records = 0;
  for (const WqInfo& w : *save().wqTa.wqList) records += w.id == 14;
  EXPECT_EQ(records, 1);
  EXPECT_EQ((*save().shopLock)[5], 1);
  EXPECT_EQ((*save().shopLock)[7], 1);
  EXPECT_EQ(save().Money.get(), before + 200000);
  engine::LogCapture log;
  gift().openSpecialGift("5");
  EXPECT_TRUE(log.containsError("no bundle of type \"5\""));
}

TEST_F(GiftUITest, TheDailyBundleComesOnTheFirstStartOfANewDayOnly) {
  const int before = save().Money.get();
  h.run(1.5);
  EXPECT_EQ(save().Money.get(), before);
  advance(86400);
  h.run(1.5);
  EXPECT_EQ(save().Money.get(), before + 1000);
  h.run(3.0);
  EXPECT_EQ(save().Money.get(), before + 1000);
  // A brand-new record's first day is no "new day".
  save().login_lastTime.clear();
  advance(86400);
  h.run(1.5);
  EXPECT_EQ(save().Money.get(), before + 1000);
  EXPECT_FALSE(save().login_lastTime.empty());
}

TEST_F(GiftUITest, ClearingEveryLevelGivesWeapon14AndAHighEndlessWaveWeapon22) {
  save().levelInfoList->clear();
  for (int i = 0; i < 12; ++i) {
    LevelInfo l;
    l.level = i;
    l.unLock = i == 11 ? 1 : 2;
    save().levelInfoList->push_back(l);
  }
  h.run(1.5);
  auto owns = [&](int id) {
    for (const WqInfo& w : *save().wqTa.wqList)
      if (w.id == id) return true;
    return false;
  };
  EXPECT_FALSE(owns(14));
  save().levelInfoList->back().unLock = 2;
  h.run(1.5);
  EXPECT_TRUE(owns(14));
  save().monsterTa.MaxWaveCount.set(GiftUI::kEndlessBundleWave - 1);
  h.run(1.5);
  EXPECT_FALSE(owns(22));
  save().monsterTa.MaxWaveCount.set(GiftUI::kEndlessBundleWave);
  h.run(1.5);
  EXPECT_TRUE(owns(22));
}

}  // namespace
}  // namespace qb::game::progtest
