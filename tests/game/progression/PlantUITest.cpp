#include <gtest/gtest.h>

#include "GardenFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/progression/GiftUI.h"
#include "game/progression/PlantUI.h"
#include "game/progression/garden.h"
#include "game/state/SaveText.h"

namespace qb::game {
namespace {
using namespace qb::engine;

class PlantUITest : public gardentest::Garden {
 protected:
  // Plants a kind through its shop button (paid from the ready() stock), scrolled into view.
  void sow(int kind) {
    auto* view = shop(kind).gameObject().parent()->parent()->getComponent<ScrollRect>();
    view->setVerticalNormalizedPosition(kind < 4 ? 1.0f : 0.0f);
    h.frames(1);
    press(shop(kind).upButton);
  }
  void relist() {
    ui().renderLeft();
    h.frames(1);
  }
  PlantPanel& entry(size_t i) { return *ui().plantPanels.at(i); }
  bool harvestable(size_t i) { return entry(i).button->gameObject().activeSelf(); }
};

TEST_F(PlantUITest, ThePlantTowerOpensThePanelThroughTheStack) {
  save().plantTa.unLock = 1;
  h.run(1.2);  // the city shows the tower on its next tick
  EXPECT_TRUE(h.tap("ta_种植").ok);
  EXPECT_TRUE(panel().isShow);
  ASSERT_FALSE(gd().openStack.empty());
  EXPECT_EQ(gd().openStack.back().get(), &panel());
  EXPECT_EQ(ui().up_title->text, "Plant");
  EXPECT_EQ(ui().row_text1->text, "Plots: 0/0");
}

TEST_F(PlantUITest, NotRipeAtGrowthTimeMinusOneSecondRipeAtIt) {
  ready();
  open();
  sow(0);
  const int grow = shop(0).NeedTime.get();
  ASSERT_EQ(plants().size(), 1u);
  EXPECT_EQ(ui().row_text1->text, "Plots: 1/4");
  EXPECT_FALSE(harvestable(0));
  EXPECT_EQ(entry(0).timeText->text, GameData::formatSeconds(grow));

  setNow(kStart + grow - 1);
  h.run(1.1);
  EXPECT_FALSE(harvestable(0));
  EXPECT_EQ(entry(0).timeText->text, "00:00:01");
  EXPECT_FALSE(ui().harvest(plants()[0], nullptr));  // the button's own check, too

  setNow(kStart + grow);
  h.run(1.1);
  ASSERT_TRUE(harvestable(0));
  EXPECT_EQ(entry(0).button_text->text, "Collect");
  EXPECT_FALSE(entry(0).timeText->gameObject().activeSelf());
  press(entry(0).button);
  EXPECT_TRUE(plants().empty());
  EXPECT_EQ(save().SkillCount1.get(), 1);
  EXPECT_EQ(models(), 0);
}

// A clock set back lengthens the wait: the plants keep their times, ripen only once the
// clock reaches them again, and the figure shown stops at the growth time.
TEST_F(PlantUITest, TheClockSetBackADayLengthensTheWaitAndShowsAtMostTheGrowthTime) {
  ready();
  open();
  sow(4);
  const int g4 = shop(4).NeedTime.get();
  const Plant sown = plants()[0];
  setNow(kStart - 86400);
  h.run(1.1);
  EXPECT_EQ(plants()[0], sown);
  EXPECT_EQ(entry(0).timeText->text, GameData::formatSeconds(g4));
  // A growth time later on the set-back clock: not ripe, no harvest.
  setNow(kStart - 86400 + g4);
  h.run(1.1);
  EXPECT_FALSE(harvestable(0));
  // Ripe when the clock reaches its own end.
  setNow(sown.endTime);
  h.run(1.1);
  ASSERT_TRUE(harvestable(0));
  const int money = save().Money.get();
  press(entry(0).button);
  EXPECT_GT(save().Money.get(), money);
}

// Each kind's harvest pays within its range, once, and counts money and diamonds.
TEST_F(PlantUITest, EachKindsHarvestPaysWithinItsRange) {
  struct Case {
    int kind;
    MaskedInt SaveInfo::*skill;
    int lo, hi;  // money for kinds 4 and 5, diamonds for 6 and 7
  };
  const Case cases[] = {{0, &SaveInfo::SkillCount1, 0, 0},
                        {1, &SaveInfo::SkillCount3, 0, 0},
                        {2, &SaveInfo::SkillCount2, 0, 0},
                        {3, &SaveInfo::SkillCount4, 0, 0},
                        {4, nullptr, 200, 399},
                        {5, nullptr, 2000, 2999},
                        {6, nullptr, 15, 29},
                        {7, nullptr, 100, 199}};
  ready(8);
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    for (int round = 0; round < 5; ++round) {
      sow(c.kind);
      setNow(int64_t{now()} + shop(c.kind).NeedTime.get());
      relist();
      const int money = save().Money.get(), diamonds = save().Diamond.get();
      const int m7 = test::achievement(7), a8 = test::achievement(8);
      const int skill = c.skill ? (save().*c.skill).get() : 0;
      ASSERT_EQ(ui().plantPanels.size(), 1u);
      press(entry(0).button);
      ASSERT_TRUE(plants().empty());
      const int gotMoney = save().Money.get() - money,
                gotDiamonds = save().Diamond.get() - diamonds;
      if (c.skill) {
        EXPECT_EQ((save().*c.skill).get(), skill + 1);
        EXPECT_EQ(gotMoney, 0);
        EXPECT_EQ(gotDiamonds, 0);
      } else {
        const int got = c.kind <= 5 ? gotMoney : gotDiamonds;
        EXPECT_GE(got, c.lo);
        EXPECT_LE(got, c.hi);
        EXPECT_EQ(c.kind <= 5 ? gotDiamonds : gotMoney, 0);
        EXPECT_EQ(test::achievement(c.kind <= 5 ? 7 : 8) - (c.kind <= 5 ? m7 : a8), got);
      }
      // The reward window says what came; it is closed as a player closes it.
      h.run(1.0);
      GiftUI& gift = *gd().giftUi;
      EXPECT_TRUE(gift.openOpenUI->isShow);
      gift.onOk();
      h.run(0.8);
      save().Money.set(100000);
      save().Diamond.set(1000);
    }
  }
}

TEST_F(PlantUITest, AHarvestButtonTakesItsOwnPlantAfterAnEarlierHarvest) {
  ready();
  open();
  sow(0);
  setNow(kStart + 10);
  sow(2);
  sow(4);
  setNow(kStart + 100000);
  relist();
  ASSERT_EQ(ui().plantPanels.size(), 3u);
  Ref<Button> third = entry(2).button;
  press(entry(0).button);  // removes the first element; the others move up
  EXPECT_EQ(save().SkillCount1.get(), 1);
  const int money = save().Money.get();
  h.frames(1);
  press(third);
  EXPECT_GT(save().Money.get(), money);  // kind 4, not the kind now at its old index
  EXPECT_EQ(save().SkillCount2.get(), 0);
  ASSERT_EQ(plants().size(), 1u);
  EXPECT_EQ(plants()[0].id, 2);
  // A stale entry whose plant is gone changes nothing.
  Plant gone{4, kStart + 10, kStart + 10 + shop(4).NeedTime.get()};
  EXPECT_FALSE(ui().harvest(gone, nullptr));
  EXPECT_EQ(plants().size(), 1u);
}

// A script or a player's tool names a row by its path: each row must have its own.
TEST_F(PlantUITest, EachRowOfTheListHasAPathOfItsOwn) {
  ready();
  open();
  sow(0);
  sow(2);
  sow(4);
  relist();
  ASSERT_EQ(ui().plantPanels.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(h.engine().find("Canvas/PlantUI/left/scroll/Content/plantPanel" + std::to_string(i)),
              &entry(i).gameObject());
}

TEST_F(PlantUITest, ModelsFollowThePlotsThroughPlantingHarvestAndRestart) {
  ready();
  open();
  sow(0);
  sow(0);
  sow(5);
  EXPECT_EQ(models(), 3);
  EXPECT_EQ((*save().plantPosRelId)[0], 0);
  EXPECT_EQ((*save().plantPosRelId)[1], 0);
  EXPECT_EQ((*save().plantPosRelId)[2], 5);
  // The stored text writes the array; reading it into a fresh game stands every plant again.
  const std::string text = writeSaveText(save());
  std::string error;
  std::optional<SaveInfo> back = readSaveText(text, error);
  ASSERT_TRUE(back) << error;
  save() = *back;
  ui().render3d();
  EXPECT_EQ(models(), 3);

  // A record stored before any plot existed reads back with a present, empty array.
  save().plantPosRelId = std::vector<int32_t>{};
  save().plantTa.list->clear();
  ui().render3d();
  EXPECT_EQ(save().plantPosRelId->size(), ui().plantPosList.size());
  EXPECT_EQ(models(), 0);
  sow(3);
  EXPECT_EQ(models(), 1);
  EXPECT_EQ(models(), static_cast<int>(plants().size()));
}

TEST_F(PlantUITest, ThePlotsShowSeedSproutGrownAndRipe) {
  ready();
  open();
  sow(6);
  const int g = shop(6).NeedTime.get();
  const int shown[] = {0, g / 3 + 1, 2 * g / 3 + 1, g};
  for (int st = 0; st < 4; ++st) {
    setNow(kStart + shown[st]);
    h.run(1.1);
    EXPECT_EQ(ui().plant3dStages[0], st);
    GameObject* model = ui().plant3dInstances[0].get();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->find("ripe") != nullptr, st == 3);
    EXPECT_EQ(model->find("seed") != nullptr, st == 0);
  }
}

TEST_F(PlantUITest, CorruptPlotDataLoadsCleanly) {
  ready();
  // Short array with an unknown kind, a plant of kind 99, and one of a good kind.
  save().plantPosRelId = std::vector<int32_t>{99, 1};
  save().plantTa.list = std::vector<Plant>{{99, kStart, kStart}, {1, kStart, kStart}};
  ui().render3d();
  open();
  EXPECT_EQ(save().plantPosRelId->size(), ui().plantPosList.size());
  EXPECT_EQ((*save().plantPosRelId)[0], 99);  // kept as stored
  EXPECT_EQ(models(), 1);
  ASSERT_EQ(ui().plantPanels.size(), 1u);
  EXPECT_EQ(plants().size(), 2u);
  // A longer array than there are plots keeps its extra entries and stands nothing on them.
  save().plantPosRelId = std::vector<int32_t>(20, 1);
  ui().render3d();
  EXPECT_EQ(save().plantPosRelId->size(), 20u);
  EXPECT_EQ(models(), static_cast<int>(ui().plantPosList.size()));
  h.run(2.0);
}

}  // namespace
}  // namespace qb::game
