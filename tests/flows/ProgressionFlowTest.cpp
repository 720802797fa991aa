// The progression screens played as a player plays them: presses on what is on screen, real
// fights, advertisements that finish, skip, fail or arrive twice.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/progression/GiftUI.h"
#include "game/progression/ShopUI.h"
#include "game/screens/CityFixture.h"

namespace qb::game {
namespace {

using ProgressionFlow = citytest::City;

TEST_F(ProgressionFlow, AWeaponBoughtAndEquippedIsTheOneTheNextFightFires) {
  engine::GameObject* shopTower = h.engine().find("Island/mainCity/ta_商店");
  ASSERT_TRUE(shopTower);
  h.world().canvas->find("ShopUI")->getComponent<OpenUI>()->Show();
  h.run(0.7);
  wqPanel& cell = *GameData::Instance().shopUI->cellOf(2);
  save().Money.set(cell.wq->Money.get());
  h.run(1.1);  // the cell redraws its button for the new balance
  press(cell.upButton);
  ASSERT_EQ(save().Money.get(), 0);
  press(cell.equipButton);
  EXPECT_EQ(GameData::getEquipWqInfo()->id, 2);
  h.world().canvas->find("ShopUI")->getComponent<OpenUI>()->Hide();
  h.run(0.7);
  const int shots = save().achvTa.getAchvInfoById(2).Count.get();
  h.startFight(1, 1);
  h.run(4.0);
  ASSERT_TRUE(h.wq().curZwq);
  EXPECT_EQ(h.wq().curZwq->id, 2);
  EXPECT_TRUE(h.wq().curZwq->gameObject().activeSelf());
  EXPECT_GT(save().achvTa.getAchvInfoById(2).Count.get(), shots);
}

// Random presses on whatever is pressable, random panels, random advertisement results: no
// balance goes below zero and nothing throws.
TEST_F(ProgressionFlow, RandomClicksOverEveryPanelNeverDriveABalanceBelowZero) {
  std::mt19937 rng(7);
  save().Money.set(3000);
  save().Diamond.set(600);
  save().wqTa.unLock = save().giftTa.unLock = save().achvTa.unLock = 1;
  GameData::addAchvById(7, 400);
  const char* panels[] = {"MainCityUI", "ShopUI", "GiftUI", "AchvUI", "SetttingUI"};
  using Outcome = ScriptedAdService::Outcome;
  using Timing = ScriptedAdService::Timing;
  EXPECT_NO_THROW({
    for (int step = 0; step < 1500; ++step) {
      const int r = static_cast<int>(rng() % 100);
      if (r < 6 && !gd().isOpenWin) {
        h.world().canvas->find(panels[rng() % 5])->getComponent<OpenUI>()->Show();
      } else if (r < 9) {
        ads->queue(static_cast<Outcome>(rng() % 4), static_cast<Timing>(rng() % 3));
      } else if (r < 11) {
        ads->deliver();
      } else if (r < 12) {
        ads->ready = rng() % 2;
      } else {
        std::vector<engine::Button*> buttons;
        h.world().canvas->getComponentsInChildren<engine::Button>(buttons);
        std::erase_if(buttons, [](engine::Button* b) {
          return !b->isInteractable() || !b->gameObject().activeInHierarchy();
        });
        if (!buttons.empty()) press(buttons[rng() % buttons.size()]->gameObject());
      }
      h.frames(1 + static_cast<int>(rng() % 20));
      ASSERT_GE(save().Money.get(), 0) << step;
      ASSERT_GE(save().Diamond.get(), 0) << step;
      for (int id = 0; id < 10; ++id) ASSERT_GE(save().achvTa.getAchvInfoById(id).Count.get(), 0);
    }
  });
  // The run reached the screens: something was bought somewhere.
  const bool bought = save().mainTa.Level.get() > 0 || save().wqTa.wqList->size() > 1 ||
                      save().adTa.unLock == 1 || save().giftTa.startTime > 0;
  EXPECT_TRUE(bought);
}

}  // namespace
}  // namespace qb::game
