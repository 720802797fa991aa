/*
 * Drives the main city panel through its sheets, purchases and refresh, comparing the save with
 * what the widgets show. The tests set money, level or lock state directly in the save, then have
 * the panel redraw, either by calling render() or by letting time run. Presses go through a scene
 * path, a button's click or onBuild(), and the checks read both the purse and the labels, colours
 * and visibility.
 */
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "game/progression/MainCityUI.h"

namespace qb::game::progtest {
namespace {

using MainCityUITest = Progression;

// The order matters: the same index picks the price in kTowerPrices and the lock flag in
// unLockOf().
const char* kCells[5] = {"giftPanel", "achiPanel", "adPanel", "monsterPanel", "plantPanel"};

std::string cellPath(int i) {
  return std::string("MainCityUI/buildPanel/scrollRect/Content/") + kCells[i];
}

// Each tower at one coin short, exactly its price and one above, pressed as a finger would.
TEST_F(MainCityUITest, TowersAreBuiltForExactlyTheirPriceAndNotOneCoinLess) {
  open("MainCityUI");
  // The panel opens with the upgrade sheet in front, which leaves the build cells inactive until
  // this tab is pressed.
  ASSERT_TRUE(pressAt("MainCityUI/buildPanel/tab"));
  for (int i = 0; i < 5; ++i) {
    const int price = MainCityUI::kTowerPrices[static_cast<size_t>(i)];
    for (int delta : {-1, 0, 1}) {
      *MainCityUI::unLockOf(save(), i) = 0;
      save().Money.set(price + delta);
      city().render();
      Button* b = at(cellPath(i) + "/button")->getComponent<Button>();
      EXPECT_EQ(b->looksDisabled, delta < 0) << i << " " << delta;
      // Even a press on a dimmed button (a stale frame) must not build.
      b->invokeClick();
      const bool built = delta >= 0;
      EXPECT_EQ(*MainCityUI::unLockOf(save(), i), built ? 1 : 0) << i << " " << delta;
      // For the first tower at 500, a purse of 499 stays 499, 500 becomes 0 and 501 becomes 1.
      EXPECT_EQ(save().Money.get(), built ? delta : price + delta) << i << " " << delta;
    }
  }
}

TEST_F(MainCityUITest, UpgradeCostsTheLevelsPriceAndShowsTheNext) {
  for (int delta : {-1, 0, 1}) {
    // Reset on each pass, since a paid upgrade has already moved the level to 3.
    save().mainTa.Level.set(2);
    save().Money.set(1600 + delta);
    city().render();
    EXPECT_EQ(city().upPanel_upButton->looksDisabled, delta < 0);
    EXPECT_EQ(city().upPanel_upButton_costText->text, "$1600");
    city().upPanel_upButton->invokeClick();
    EXPECT_EQ(save().mainTa.Level.get(), delta >= 0 ? 3 : 2) << delta;
    EXPECT_EQ(save().Money.get(), delta >= 0 ? delta : 1600 + delta) << delta;
  }
  // The last pass ended at level 3 with no render() after it, so the click itself must have
  // redrawn the price and level.
  EXPECT_EQ(city().upPanel_upButton_costText->text, "$6400");
  EXPECT_EQ(city().upPanel_row_levelText->text, "3");
}

TEST_F(MainCityUITest, LockedAndBuiltCellsLookDifferentAndABuiltTowerIsNeverPaidAgain) {
  save().Money.set(100000);
  save().giftTa.unLock = 0;
  city().render();
  const MainCityUI::TaCell& c = city().cells[0];
  EXPECT_EQ(c.rawImage->color, city().lockColor);
  EXPECT_TRUE(c.lockImage->gameObject().activeSelf());
  EXPECT_EQ(c.button_moneyText->text, "$500");
  city().onBuild(0);
  EXPECT_EQ(c.rawImage->color, glm::vec4(1));
  EXPECT_FALSE(c.lockImage->gameObject().activeSelf());
  EXPECT_FALSE(c.button->gameObject().activeSelf());
  // 99500 coins are left, so only the built state can stop a second payment.
  city().onBuild(0);
  EXPECT_EQ(save().Money.get(), 100000 - 500);
}

TEST_F(MainCityUITest, TabsBringTheirSheetToTheFront) {
  open("MainCityUI");
  EXPECT_TRUE(city().upgradeInFront());
  EXPECT_FALSE(at(cellPath(0))->activeInHierarchy());
  ASSERT_TRUE(pressAt("MainCityUI/buildPanel/tab"));
  EXPECT_FALSE(city().upgradeInFront());
  // In front means last among the siblings: with n children, index n - 1.
  EXPECT_EQ(city().buildPanel->siblingIndex(),
            static_cast<int>(panelObject("MainCityUI").childCount()) - 1);
  EXPECT_TRUE(at(cellPath(0))->activeInHierarchy());
  EXPECT_FALSE(city().upPanel_upButton->gameObject().activeInHierarchy());
  ASSERT_TRUE(pressAt("MainCityUI/upPanel/tab"));
  EXPECT_TRUE(city().upgradeInFront());
  EXPECT_TRUE(city().upPanel_upButton->gameObject().activeInHierarchy());
}

// Prices follow the money within a second while the panel is shown.
TEST_F(MainCityUITest, TheSecondlyRefreshFollowsTheMoney) {
  save().Money.set(0);
  open("MainCityUI");
  EXPECT_TRUE(city().upPanel_upButton->looksDisabled);
  save().Money.set(100);
  // No render() here: running just past one second leaves the redraw to the panel's own timer.
  h.run(1.1);
  EXPECT_FALSE(city().upPanel_upButton->looksDisabled);
}

TEST_F(MainCityUITest, TheCastleKeepOpensThePanel) {
  GameObject* keep = h.engine().find("Island/mainCity/keep");
  ASSERT_TRUE(keep);
  // A finger on the keep, as a player taps it.
  const glm::vec3 s = engine::Camera::main()->worldToScreenPoint(keep->transform().position());
  events().pointerDown(1, {s.x, s.y});
  // Released at the same point and with the same pointer id as the press, so the pair makes a tap
  // and not a drag.
  events().pointerUp(1, {s.x, s.y});
  h.frames(1);
  EXPECT_TRUE(openUiOf("MainCityUI").isShow);
}

}  // namespace
}  // namespace qb::game::progtest
