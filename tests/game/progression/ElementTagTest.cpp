// Elements as the player sees them: every weapon's tag in the wall's own colour and word, the
// wall opening on the element of the weapon in hand and naming the owned weapons it helps.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/Wq.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/ElementTag.h"
#include "game/progression/QiangUI.h"
#include "game/progression/ShopUI.h"
#include "game/screens/OpenUI.h"
#include "game/screens/UiNavigator.h"
#include "game/state/GameData.h"
#include "game/state/SaveInfo.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {

engine::Button* tabOf(QiangUI& q, WxType wx) {
  switch (wx) {
    case WxType::Metal:
      return q.bgImage_metalButton.get();
    case WxType::Wood:
      return q.bgImage_woodButton.get();
    case WxType::Water:
      return q.bgImage_waterButton.get();
    case WxType::Fire:
      return q.bgImage_fireButton.get();
    case WxType::Earth:
      return q.bgImage_earthButton.get();
  }
  return nullptr;
}

TEST(ElementTag, EveryShopCellWearsItsElementInTheWallsColourAndWord) {
  auto h = test::GameHarness::savedGame();
  h->save().adTa.unLock = 1;
  h->run(1.5);
  ASSERT_TRUE(h->tap("ta_商店").ok);
  h->run(1.0);
  QiangUI& q = *GameData::Instance().QiangUi;
  int cells = 0;
  for (auto& cell : GameData::Instance().shopUI->wqPanelList) {
    SCOPED_TRACE(cell->wq->id);
    ElementTag* tag = cell->gameObject().find("element")->getComponent<ElementTag>();
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->shown(), cell->wq->wx);
    engine::Button* tab = tabOf(q, cell->wq->wx);
    EXPECT_EQ(tag->gameObject().getComponent<engine::Image>()->color,
              tab->gameObject().getComponent<engine::Image>()->color);
    EXPECT_EQ(
        tag->gameObject().getComponentInChildren<engine::Text>(true)->text,
        MyI18N::Instance().getLang(std::string("qiang_") + QiangUI::elementKey(cell->wq->wx)));
    ++cells;
  }
  EXPECT_EQ(cells, 24);
}

TEST(ElementTag, TheWallOpensOnTheElementInHandAndNamesTheWeaponsItHelps) {
  auto h = test::GameHarness::savedGame();
  h->save().adTa.unLock = 1;
  h->save().Money.set(100000);
  h->run(1.5);
  const Wq& second = *GameData::Instance().shopUI->cellOf(2)->wq;
  const Wq& starter = *GameData::Instance().shopUI->cellOf(1)->wq;
  ASSERT_NE(second.wx, starter.wx);
  ASSERT_TRUE(h->tap("ta_商店").ok);
  h->run(1.0);
  const std::string cell = "Canvas/ShopUI/WqPanel/Scroll View/Content/wq2";
  ASSERT_TRUE(h->press(cell + "/upButton").ok);
  // Bought, not yet in hand: the focus and the guide's hand go to its Equip button.
  h->run(0.2);
  engine::Button* equip = GameData::Instance().shopUI->cellOf(2)->equipButton.get();
  auto* nav = h->engine().find("FocusCanvas")->getComponent<UiNavigator>();
  EXPECT_EQ(nav->focus.get(), equip);
  EXPECT_TRUE(h->visible("GuideCanvas/hand"));
  const auto hand = engine::ui::rectOf(*h->engine().find("GuideCanvas/hand")).screenRect();
  const auto button = engine::ui::rectOf(equip->gameObject()).screenRect();
  // The fingertip (the hand's top) on the button.
  EXPECT_NEAR(hand.max.y, (button.min.y + button.max.y) / 2, 20);
  ASSERT_TRUE(h->press(cell + "/equipButton").ok);
  ASSERT_TRUE(h->press("Canvas/ShopUI/up/CloseButton").ok);
  h->run(1.0);
  ASSERT_TRUE(h->tap("ta_攻击").ok);
  h->run(1.0);
  QiangUI& q = *GameData::Instance().QiangUi;
  EXPECT_EQ(q.curWxType, second.wx);
  MyI18N& lang = MyI18N::Instance();
  EXPECT_EQ(h->text("Canvas/QiangUI/right/helps"),
            lang.getLang("wall_helps", lang.getLang(second.name_)));
  // The tabs of elements the player owns weapons of say how many.
  const std::string starterTab =
      lang.getLang(std::string("qiang_") + QiangUI::elementKey(starter.wx)) + " ·1";
  EXPECT_EQ(tabOf(q, starter.wx)->gameObject().getComponentInChildren<engine::Text>(true)->text,
            starterTab);
}

}  // namespace
}  // namespace qb::game
