// The results' next goal after a real fight: the purchase named, its figures, its button
// opening the panel that sells it, and the figure it promised once bought.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/Wq.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/NextGoalUI.h"
#include "game/progression/ShopUI.h"
#include "game/screens/OpenUI.h"
#include "game/state/GameData.h"
#include "game/state/SaveInfo.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {

constexpr const char* kGoal = "Canvas/slPanel/goal";

TEST(NextGoalFlow, ALostOneThreeWithTheStarterNamesOnePurchaseAndOpensTheShopOnIt) {
  auto h = test::GameHarness::savedGame();
  h->save().levelInfoList.emplace();
  h->save().levelInfoList->push_back({});
  h->save().levelInfoList->back().level = 0;
  h->save().levelInfoList->back().unLock = 3;
  h->run(1.5);
  ASSERT_TRUE(h->press("Canvas/MainUI/start/startButton").ok);
  h->run(1.5);
  ASSERT_TRUE(h->press("Canvas/MainUI/selectLevel/levelButton3").ok);
  // Nobody aims: the crosshair rests where it starts and the base falls.
  GameData& gd = GameData::Instance();
  for (int i = 0; i < 400 && gd.gameStatus != GameStatus::GameOver_失败; ++i) h->run(1.0);
  ASSERT_EQ(gd.gameStatus, GameStatus::GameOver_失败);
  h->run(1.0);
  ASSERT_EQ(GameData::getEquipWqInfo()->id, 1);

  NextGoalUI* ui = h->engine().find(kGoal)->getComponent<NextGoalUI>();
  ASSERT_TRUE(ui && ui->goal());
  const DamageBuy goal = *ui->goal();
  // With the starter in hand the wall is not built yet: its next level or the next weapon up.
  ASSERT_NE(goal.kind, DamageBuy::Wall);
  const Wq& w = *bestbuy::weapon(goal.id);
  const std::string name = MyI18N::Instance().getLang(w.name_);
  EXPECT_EQ(h->text(std::string(kGoal) + "/line"),
            goal.kind == DamageBuy::Level ? name + " to level 2" : "Buy " + name);
  EXPECT_EQ(goal.before, bestbuy::dpsNow(*bestbuy::weapon(1)));
  const std::string figures = "Damage per second " + NextGoalUI::figureText(goal.before) + " → " +
                              NextGoalUI::figureText(goal.after);
  const auto shown = h->text(std::string(kGoal) + "/figure");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->substr(0, figures.size()), figures);
  EXPECT_TRUE(h->visible("Canvas/slPanel/goalTip"));

  ASSERT_TRUE(h->press(std::string(kGoal) + "/goButton").ok);
  h->run(1.0);
  ShopUI* shop = gd.shopUI.get();
  ASSERT_TRUE(shop && shop->openUi && shop->openUi->isOpen());
  const std::string cell = shop->cellOf(goal.id)->gameObject().path();
  EXPECT_TRUE(h->visible(cell + "/upButton"));
  // In the middle of the list's view, not only somewhere on it.
  const auto v = engine::ui::rectOf(shop->scrollRect_主武器->gameObject()).screenRect();
  const auto c = engine::ui::rectOf(*h->engine().find(cell)).screenRect();
  EXPECT_TRUE(c.min.y >= v.min.y - 1 && c.max.y <= v.max.y + 1);

  // Bought (and taken in hand), the weapon is as strong as the goal said.
  h->save().Money.set(goal.price);
  h->run(1.1);
  ASSERT_TRUE(h->press(cell + "/upButton").ok);
  EXPECT_EQ(h->save().Money.get(), 0);
  if (goal.kind == DamageBuy::Weapon) {
    ASSERT_TRUE(h->press(cell + "/equipButton").ok);
  }
  EXPECT_EQ(GameData::getEquipWqInfo()->id, goal.id);
  EXPECT_DOUBLE_EQ(bestbuy::dpsNow(w), goal.after);
}

}  // namespace
}  // namespace qb::game
