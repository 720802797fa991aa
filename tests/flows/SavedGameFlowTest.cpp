// The saved game as a player meets it: the city of a new game, tower taps and panels, a wall
// upgrade paid from the wallet, the offline reward, and a quit and restart over the same data
// folder, all through presses and taps as a finger makes them.
#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/Monster.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/MainController.h"
#include "game/screens/MyTipUI.h"
#include "game/services/MyAdController.h"
#include "game/services/ScriptedAdService.h"
#include "game/state/GameData.h"
#include "game/state/SaveText.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using namespace qb::engine;
using test::GameHarness;

constexpr const char* kWall = "Canvas/QiangUI";
constexpr const char* kUp = "Canvas/QiangUI/right/upButton";
constexpr const char* kTip = "Canvas/MyTipUI";

MainController& city(GameHarness& h) {
  return *h.engine().find("MainController")->getComponent<MainController>();
}

// The attack tower opens the wall once it is built (here straight in the record).
void openWall(GameHarness& h) {
  h.save().adTa.unLock = 1;
  h.run(1.1);  // the city shows the tower
  ASSERT_TRUE(h.tap("ta_攻击").ok);
  h.run(1.0);  // the panel slides in
}

TEST(SavedGameFlow, ANewGameOpensTheCityWithOnlyTheShopTower) {
  auto h = GameHarness::savedGame();
  h->run(1.5);
  MainController& c = city(*h);
  EXPECT_TRUE(c.ta_商店->activeInHierarchy());
  for (auto* t : {&c.ta_成就, &c.ta_礼物, &c.ta_攻击, &c.ta_饲养, &c.ta_种植})
    EXPECT_FALSE((*t)->activeInHierarchy()) << (*t)->name();
  for (auto& p : c.mainCity_屋顶) EXPECT_FALSE(p->activeSelf());
  for (auto& p : c.mainCity_天花板) EXPECT_FALSE(p->activeSelf());
  for (auto& p : c.mainCity_旗帜) EXPECT_FALSE(p->activeSelf());
  EXPECT_FALSE(c.mainCity_塔->activeSelf());
  const auto locked = h->tap("ta_攻击");
  EXPECT_FALSE(locked.ok);
  EXPECT_EQ(locked.reason, "no active object named ta_攻击");
  EXPECT_EQ(h->save().Money.get(), 100);
  EXPECT_TRUE(GameData::Instance().openStack.empty());
}

TEST(SavedGameFlow, ATowerTapWithAPanelOpenIsIgnoredAndWorksAfterClosing) {
  auto h = GameHarness::savedGame();
  h->run(1.5);
  GameData::Instance().Tip("tip_title", "qiang_tip");
  h->run(1.0);
  ASSERT_TRUE(h->visible(kTip));
  // The driver will not tap through a panel; a finger that does lands on the dialog.
  EXPECT_EQ(h->tap("ta_商店").reason, "a panel covers it");
  const glm::vec3 at = Camera::main()->worldToScreenPoint(
      city(*h).ta_商店->transform().transformPoint({0, 3.75f, 0}));
  auto* es = h->engine().system<EventSystem>();
  es->pointerDown(1, {at.x, at.y});
  es->pointerUp(1, {at.x, at.y});
  h->run(1.0);
  EXPECT_FALSE(h->visible(kWall));
  EXPECT_FALSE(city(*h).ta_商店->find("select")->activeSelf());
  EXPECT_EQ(GameData::Instance().openStack.size(), 1u);

  const size_t clicks = h->sounds().playCount("button");
  ASSERT_TRUE(h->press(std::string(kTip) + "/up/CloseButton").ok);
  EXPECT_GT(h->sounds().playCount("button"), clicks);
  h->run(1.0);
  EXPECT_FALSE(h->visible(kTip));
  ASSERT_FALSE(GameData::Instance().isOpenWin);
  openWall(*h);
  EXPECT_TRUE(h->visible(kWall));
  EXPECT_TRUE(h->visible(kUp));
  EXPECT_TRUE(city(*h).ta_攻击->find("select")->activeSelf());
}

TEST(SavedGameFlow, AWallUpgradeWithAHundredMoneyLeavesNothingAndShowsTheNextPrice) {
  auto h = GameHarness::savedGame();
  h->run(1.5);
  openWall(*h);
  EXPECT_EQ(h->text("Canvas/QiangUI/right/levelText"), "0");
  EXPECT_EQ(h->text("Canvas/QiangUI/right/upButton/moneyText"), "100");
  const size_t levelUps = h->sounds().playCount("levelUp");
  ASSERT_TRUE(h->press(kUp).ok);
  EXPECT_EQ(h->save().Money.get(), 0);
  EXPECT_EQ(h->save().WxMetalLevel.get(), 1);
  EXPECT_EQ(h->text("Canvas/QiangUI/right/levelText"), "1");
  EXPECT_EQ(h->text("Canvas/QiangUI/right/upButton/moneyText"), "200");
  EXPECT_EQ(h->sounds().playCount("levelUp"), levelUps + 1);
  h->run(0.6);  // the button's own refresh
  // Short of the next price, a press pays nothing and says what is missing.
  ASSERT_TRUE(h->press(kUp).ok);
  h->run(1.0);
  EXPECT_EQ(h->save().WxMetalLevel.get(), 1);
  EXPECT_EQ(h->text("Canvas/MyTipUI/text1"), "200 more coins needed");
  EXPECT_EQ(h->text("Canvas/MyTipUI/up/title"), "Not enough coins");
}

TEST(SavedGameFlow, AnHourAwayPaysTheOfflineRewardAfterARestart) {
  auto h = GameHarness::savedGame();
  h->run(1.5);
  h->save().wqTa.wqList->front().Level.set(20);  // power 20
  h->restart(3600);
  h->log().clear();
  h->run(1.5);
  // 20 × 3600 × 10 / 500, shown in the opened-gift window.
  EXPECT_EQ(h->save().Money.get(), 100 + 1440);
  EXPECT_EQ(h->save().Diamond.get(), 0);
  EXPECT_TRUE(h->log().contains("offline reward: 1440 money, 0 diamonds"));
  EXPECT_TRUE(h->visible("Canvas/GiftOpenUI"));
  // Paid once: the payout was saved, so a second restart at once pays nothing more.
  h->restart();
  h->run(1.5);
  EXPECT_EQ(h->save().Money.get(), 100 + 1440);

  auto fresh = GameHarness::savedGame();
  fresh->clock().advance(3600);
  fresh->run(1.5);
  EXPECT_EQ(fresh->save().Money.get(), 100);
  EXPECT_FALSE(fresh->log().contains("offline reward"));
}

TEST(SavedGameFlow, QuitAndRestartKeepEveryChange) {
  auto h = GameHarness::savedGame();
  h->run(1.5);
  openWall(*h);
  ASSERT_TRUE(h->press("Canvas/QiangUI/bgImage/fireButton").ok);
  ASSERT_TRUE(h->press(kUp).ok);
  h->save().Diamond.set(7);
  h->save().mainTa.Level.set(3);
  MyI18N::Instance().change(LanguageType::Korean);
  const SaveInfo before = h->save();
  h->restart();
  SaveInfo after = h->save();
  after.save_lastTime = before.save_lastTime;
  EXPECT_EQ(writeSaveText(after), writeSaveText(before));
  EXPECT_EQ(h->save().WxFireLevel.get(), 1);
  EXPECT_EQ(MyI18N::Instance().currLanguage, LanguageType::Korean);
  h->run(1.5);
  for (auto& p : city(*h).mainCity_屋顶) EXPECT_TRUE(p->activeSelf());  // city level 3
}

TEST(SavedGameFlow, TheScriptedProviderDecidesWhatAVideoPays) {
  auto h = GameHarness::savedGame();
  h->run(1.5);
  int paid = 0;
  h->ads().queue(ScriptedAdService::Outcome::Skipped);
  h->ads().queue(ScriptedAdService::Outcome::Finished);
  MyAdController::Instance().ShowRewardedVideo([&paid] { ++paid; });
  EXPECT_EQ(paid, 0);
  MyAdController::Instance().ShowRewardedVideo([&paid] { ++paid; });
  EXPECT_EQ(paid, 1);
  h->ads().ready = false;
  MyAdController::Instance().ShowRewardedVideo([&paid] { ++paid; });
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(h->ads().shows, 2);
}

// How far a fight's camera moves a few frames after a monster reaches the base.
float shakeOfABaseHit(GameHarness& h) {
  h.startFight(1, 1);
  h.run(4.0);  // the boat has landed and the first monsters walk
  std::vector<Monster*> live = test::liveMonsters();
  EXPECT_FALSE(live.empty());
  Camera* cam = Camera::main();
  if (live.empty() || !cam) return -1;
  const glm::vec3 rest = cam->transform().localPosition();
  live.front()->runEnd();
  h.frames(3);
  return glm::length(cam->transform().localPosition() - rest);
}

// The shake switch of the settings is kept over a restart, and the next fight's base hit
// shakes the camera or not as it says.
TEST(SavedGameFlow, TheShakeSwitchDecidesWhetherTheNextFightShakesAfterARestart) {
  auto h = GameHarness::savedGame();
  h->run(1.5);
  EXPECT_GT(shakeOfABaseHit(*h), 0.0f);
  h->restart();
  h->run(1.5);
  ASSERT_TRUE(h->press("Canvas/settingsButton").ok);
  h->run(1.0);
  ASSERT_TRUE(h->press("Canvas/SetttingUI/motion/shakeButton").ok);
  h->restart();
  h->run(1.5);
  EXPECT_FALSE(GameData::Instance().motion().shakes());
  EXPECT_EQ(shakeOfABaseHit(*h), 0.0f);
}

}  // namespace
}  // namespace qb::game
