/*
 * Sends JSON actions to the script driver of a saved game and compares its JSON replies with the
 * game itself: panels, purse, clock and ad controller. The act helper hands over one parsed line
 * and returns the reply, while run takes the raw line, writes the reply to a stream and returns
 * whether the script goes on. Panels open and close over simulated time, so the tests let some
 * pass between an action and whatever depends on it. Game state is reached partly through the
 * harness and partly through singletons such as GameData, which belong to the game now running.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/automation/ScriptDriver.h"
#include "game/battle/AimBot.h"
#include "game/battle/FightController.h"
#include "game/battle/Wq.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/QiangUI.h"
#include "game/progression/ShopUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/MyTipUI.h"
#include "game/services/MyAdController.h"
#include "game/services/ScriptedAdService.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using nlohmann::json;
using test::GameHarness;

// GoogleTest builds the fixture anew for each test, so each starts from its own harness on the
// saved game.
class ScriptDriverTest : public ::testing::Test {
 protected:
  ScriptDriverTest() : h(GameHarness::savedGame()) { h->run(1.5); }
  // With exceptions off, a line that is not JSON parses to a discarded value instead of throwing,
  // so the driver gets to answer it.
  json act(const std::string& line) { return h->driver().act(json::parse(line, nullptr, false)); }
  std::unique_ptr<GameHarness> h;
};

// Each row must be refused with exactly the reason beside it, so rewording a message in the driver
// means changing its row here.
TEST_F(ScriptDriverTest, ActionsThatCannotBeDoneFailWithAReasonAndTheScriptGoesOn) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"not json", "not a JSON object with a \"do\" text"},
      {"[1,2]", "not a JSON object with a \"do\" text"},
      {R"({"do":7})", "not a JSON object with a \"do\" text"},
      {R"({"do":"fly"})", "unknown action"},
      {R"({"do":"press"})", "press needs a \"path\""},
      {R"({"do":"press","path":"Canvas/nothing"})", "no button at Canvas/nothing"},
      {R"({"do":"press","path":"Canvas/QiangUI/right/upButton"})", "not on the screen"},
      {R"({"do":"tap","name":"ta_种植"})", "no active object named ta_种植"},
      {R"({"do":"wait","seconds":-1})", "seconds must be 0..86400"},
      {R"({"do":"wait"})", "wait needs \"seconds\""},
      {R"({"do":"clock","set":"soon"})", "not a date: soon"},
      {R"({"do":"clock"})", "clock needs \"set\" or \"advance\""},
      {R"({"do":"clock","advance":1e300})", "advance at most a century"},
      {R"({"do":"bot","on":"yes"})", "on is true or false"},
      {R"({"do":"ad","result":"maybe"})",
       "result must be finished, skipped, failed, error or none"},
      {R"({"do":"ad","deliver":true})", "no result held back"},
      {R"({"do":"text","path":"Canvas/QiangUI"})", "no text at Canvas/QiangUI"},
      {R"({"do":"drag","dy":100})", "drag needs a \"path\""},
      {R"({"do":"wheel","path":"Canvas/nothing","lines":1})", "nothing at Canvas/nothing"},
      {R"({"do":"drag","path":"Canvas/ShopUI/WqPanel/Scroll View","dy":1e9})",
       "a distance out of range"},
      {R"({"do":"drag","path":"Canvas/ShopUI/WqPanel/Scroll View","dy":100})", "not on the screen"},
      // A mistyped or missing amount would put the finger down and lift it in place: a tap.
      {R"({"do":"drag","path":"Canvas/ShopUI/WqPanel/Scroll View","dY":100})",
       "drag needs \"dx\" or \"dy\" as numbers"},
      {R"({"do":"drag","path":"Canvas/ShopUI/WqPanel/Scroll View","dx":"5","dy":100})",
       "drag needs \"dx\" or \"dy\" as numbers"},
      {R"({"do":"wheel","path":"Canvas/ShopUI/WqPanel/Scroll View","lines":"2"})",
       "wheel needs \"lines\" as a number"},
      {R"({"do":"scroll"})", "scroll needs \"to\""},
      {R"({"do":"scroll","to":"Canvas/ShopUI/WqPanel/Scroll View/Content/wq3"})",
       "its scroll view is not on the screen"},
  };
  std::ostringstream out;
  for (const auto& c : cases) {
    // The stream is emptied before each line; with an earlier reply still in it, the parse below
    // would meet two JSON values and throw.
    out.str("");
    // A true return means the script goes on, which must hold even for a line that is not JSON.
    EXPECT_TRUE(h->driver().run(c.line, out)) << c.line;
    const json r = json::parse(out.str());
    EXPECT_EQ(r["ok"], false) << c.line;
    EXPECT_EQ(r["reason"], c.reason) << c.line;
    EXPECT_TRUE(r.contains("do")) << c.line;
  }
  // After all these failures a valid action still succeeds.
  EXPECT_TRUE(act(R"({"do":"dump"})")["ok"]);
}

TEST_F(ScriptDriverTest, APressReachesOnlyAButtonAFingerCouldPress) {
  // The attack tower, once built, opens the wall.
  h->save().adTa.unLock = 1;
  // The tower was unlocked by writing the save directly, so the game gets time to take it up
  // before the tap.
  h->run(1.1);
  ASSERT_TRUE(act(R"({"do":"tap","name":"ta_攻击"})")["ok"]);
  h->run(1.0);
  // A dialog over the wall covers the element tabs under it.
  GameData::Instance().Tip("tip_title", "qiang_tip");
  h->run(1.0);
  const json covered = act(R"({"do":"press","path":"Canvas/QiangUI/bgImage/fireButton"})");
  EXPECT_EQ(covered["reason"], "covered by something else");
  ASSERT_TRUE(act(R"({"do":"press","path":"Canvas/MyTipUI/up/CloseButton"})")["ok"]);
  h->run(1.0);
  EXPECT_TRUE(act(R"({"do":"press","path":"Canvas/QiangUI/bgImage/fireButton"})")["ok"]);
  // A press the purse does not cover reaches the button, which says what is missing.
  h->save().Money.set(0);
  h->run(0.6);
  EXPECT_TRUE(act(R"({"do":"press","path":"Canvas/QiangUI/right/upButton"})")["ok"]);
  h->run(1.0);
  // With 0 coins in the purse the shortfall is the whole price, so this upgrade costs 100.
  EXPECT_EQ(h->text("Canvas/MyTipUI/text1"), "100 more coins needed");
  ASSERT_TRUE(act(R"({"do":"press","path":"Canvas/MyTipUI/up/CloseButton"})")["ok"]);
  h->run(1.0);
  // One shut takes no press.
  GameData::Instance().QiangUi->right_upButton->interactable = false;
  // The dialog is closed again and the same button took a press above, so its interactable flag is
  // the one thing that has changed.
  EXPECT_EQ(act(R"({"do":"press","path":"Canvas/QiangUI/right/upButton"})")["reason"],
            "not interactable");

  const json d = act(R"({"do":"dump"})");
  // The whole array is compared: the wall is open, and the closed dialog must no longer be listed.
  EXPECT_EQ(d["panels"], json::array({"Canvas/QiangUI"}));
  EXPECT_EQ(d["money"], 0);
  // Without this flag the loop would pass even if the dump left the button out.
  bool listed = false;
  for (const json& b : d["buttons"])
    if (b["path"] == "Canvas/QiangUI/right/upButton") {
      listed = true;
      EXPECT_EQ(b["interactable"], false);
      EXPECT_EQ(b["text"], h->text("Canvas/QiangUI/right/upButton/text"));
    }
  EXPECT_TRUE(listed);
  // The same tap opened the wall at the start of the test; now the open wall lies over the tower.
  EXPECT_EQ(act(R"({"do":"tap","name":"ta_攻击"})")["reason"], "a panel covers it");
}

// A flow reads a screen from the dump alone: every text a player could read, with its path,
// and none of a panel that is closed or slid away.
TEST_F(ScriptDriverTest, TheDumpListsEveryVisibleTextWithItsPath) {
  // Takes a fresh dump at each call. The map is keyed by path, so two texts with one path would
  // leave just the later one.
  auto texts = [this] {
    std::map<std::string, std::string> m;
    const json d = act(R"({"do":"dump"})");
    for (const json& t : d["texts"]) m[t["path"]] = t["text"];
    return m;
  };
  // Prefixes are passed with their closing slash, so a panel whose name merely begins the same way
  // is not counted.
  auto under = [](const std::map<std::string, std::string>& m, const std::string& prefix) {
    return std::count_if(m.begin(), m.end(),
                         [&](const auto& e) { return e.first.starts_with(prefix); });
  };
  EXPECT_EQ(under(texts(), "Canvas/MyTipUI/"), 0);
  EXPECT_EQ(under(texts(), "Canvas/QiangUI/"), 0);  // built, never opened
  GameData::Instance().Tip("tip_title", "qiang_tip");
  h->run(1.0);
  const auto shown = texts();
  EXPECT_GE(under(shown, "Canvas/MyTipUI/"), 2);  // its title and its message at least
  bool message = false;
  for (const auto& [path, text] : shown) {
    // What the dump says must match the text the harness reads at the same path.
    EXPECT_EQ(h->text(path.c_str()), text) << path;
    message |=
        path.starts_with("Canvas/MyTipUI/") && text == MyI18N::Instance().getLang("qiang_tip");
  }
  EXPECT_TRUE(message);
  ASSERT_TRUE(act(R"({"do":"press","path":"Canvas/MyTipUI/up/CloseButton"})")["ok"]);
  h->run(1.0);
  EXPECT_EQ(under(texts(), "Canvas/MyTipUI/"), 0);
}

// The shop's list is longer than its view: cells below are reached only by scrolling it.
TEST_F(ScriptDriverTest, AListIsDraggedAndWheeledAsAFingerAndAMouseScrollIt) {
  h->save().Money.set(1000000);
  h->save().Diamond.set(1000000);
  h->run(1.1);
  ASSERT_TRUE(h->tap("ta_商店").ok);
  h->run(1.0);
  ShopUI& shop = *GameData::Instance().shopUI;
  // Both prices are read before anything is bought, for the balances checked below. Cell 24 is
  // paid in diamonds and cell 2 in coins.
  const int last = shop.cellOf(24)->wq->Diamond.get(), second = shop.cellOf(2)->wq->Money.get();
  const std::string view = "Canvas/ShopUI/WqPanel/Scroll View", cells = view + "/Content/";
  // Looks the cell up again at each call, so the value follows the list as it scrolls.
  auto y = [&](const std::string& cell) {
    return engine::ui::screenCenter(*h->engine().find(cells + cell)).y;
  };
  // The last cell is out of reach at first, which shows that the later press succeeds because of
  // the scroll.
  ASSERT_FALSE(h->press(cells + "wq24/upButton").ok);
  // A drag that starts on a buy button scrolls and buys nothing.
  const double y0 = y("wq2");
  EXPECT_TRUE(act(R"({"do":"drag","path":")" + cells + R"(wq2/upButton","dy":200})")["ok"]);
  EXPECT_NEAR(y("wq2"), y0 + 200, 1.0);
  EXPECT_EQ(h->save().Money.get(), 1000000);
  // One within the drag threshold would be a tap on the button: it is refused.
  EXPECT_EQ(act(R"({"do":"drag","path":")" + cells + R"(wq2/upButton","dy":6})")["reason"],
            "a drag of at most 10 px is a tap");
  EXPECT_EQ(h->save().Money.get(), 1000000);
  // The wheel turned away from the user goes back towards the top.
  EXPECT_TRUE(act(R"({"do":"wheel","path":")" + view + R"(","lines":2})")["ok"]);
  // The drag left the cell at y0 + 200 and the wheel moves it the opposite way. How far two lines
  // go is left open.
  EXPECT_LT(y("wq2"), y0 + 200);
  const json r = act(R"({"do":"scroll","to":")" + cells + R"(wq24"})");
  ASSERT_TRUE(r["ok"]) << r.dump();
  EXPECT_TRUE(h->press(cells + "wq24/upButton").ok);
  EXPECT_EQ(h->save().Diamond.get(), 1000000 - last);
  // Scrolled back to the top, a cell is reached again.
  ASSERT_TRUE(act(R"({"do":"scroll","to":")" + cells + R"(wq2"})")["ok"]);
  EXPECT_TRUE(h->press(cells + "wq2/upButton").ok);
  // The coins fall by the price of cell 2 alone, so buying cell 24 took none of them.
  EXPECT_EQ(h->save().Money.get(), 1000000 - second);
}

// One clock is followed throughout: 07:08:09 plus 3600 seconds is 08:08:09, and a wait of 2
// simulated seconds makes it 08:08:11.
TEST_F(ScriptDriverTest, TheClockIsSetAdvancedAndMovesWithSimulatedTime) {
  EXPECT_EQ(act(R"({"do":"clock","set":"2030-05-06 07:08:09"})")["now"], "2030-05-06 07:08:09");
  EXPECT_EQ(act(R"({"do":"clock","advance":3600})")["now"], "2030-05-06 08:08:09");
  act(R"({"do":"wait","seconds":2})");
  EXPECT_EQ(GameData::formatDateStr(DateTime::from(engine::dateClock().now())),
            "2030-05-06 08:08:11");
}

TEST_F(ScriptDriverTest, AdResultsQueueForTheNextVideosAndNoneMeansNoneIsReady) {
  EXPECT_EQ(act(R"({"do":"ad","result":"none"})")["ready"], false);
  EXPECT_FALSE(MyAdController::Instance().isReady());
  // Queuing a result makes a video ready again after "none". The held timing keeps its outcome
  // back until a deliver action.
  const json held = act(R"({"do":"ad","result":"finished","timing":"held"})");
  EXPECT_EQ(held["ready"], true);
  int paid = 0;
  MyAdController::Instance().ShowRewardedVideo([&paid] { ++paid; });
  EXPECT_EQ(paid, 0);
  // Delivering releases the one held result, leaving 0, and the reward callback runs within this
  // call, as no simulated time passes before the next check.
  EXPECT_EQ(act(R"({"do":"ad","deliver":true})")["held"], 0);
  EXPECT_EQ(paid, 1);
}

TEST_F(ScriptDriverTest, QuitSavesOnceAndEndsTheScript) {
  int quits = 0;
  h->driver().onQuit = [&quits] { ++quits; };
  std::ostringstream out;
  // The quit itself succeeds, yet run returns false because no further line is to be played.
  EXPECT_FALSE(h->driver().run(R"({"do":"quit"})", out));
  EXPECT_EQ(json::parse(out.str())["ok"], true);
  EXPECT_FALSE(h->driver().run(R"({"do":"dump"})", out));
  EXPECT_EQ(act(R"({"do":"dump"})")["reason"], "the game has quit");
  // A further quit, asked for directly this time, must not call onQuit again, so the count stays
  // at 1.
  h->driver().doQuit();
  EXPECT_EQ(quits, 1);
}

TEST_F(ScriptDriverTest, AStopRequestEndsAWaitAsAQuit) {
  int frames = 0, quits = 0;
  // The request turns true on the 31st poll, so the wait breaks off early: under 1 simulated
  // second has passed of the 60 asked for.
  h->driver().stopRequested = [&frames] { return ++frames > 30; };
  h->driver().onQuit = [&quits] { ++quits; };
  const double t0 = h->engine().time().time;
  const json r = act(R"({"do":"wait","seconds":60})");
  EXPECT_EQ(r["ok"], false);
  EXPECT_LT(h->engine().time().time - t0, 1.0);
  EXPECT_EQ(quits, 1);
  // The driver ends in the same state as after a quit action, though the script never sent one.
  EXPECT_TRUE(h->driver().quit());
}

TEST(ScriptDriver, TheBotAimsInAFightAndCanBeSwitchedOff) {
  // Plays a new game for 150 simulated seconds, with or without the bot, and reads the kill count
  // while that game still exists.
  auto killsIn150s = [](bool bot) {
    auto g = GameHarness::savedGame();
    g->startFight(1, 1);
    if (bot) {
      EXPECT_TRUE(g->driver().act({{"do", "bot"}, {"on", true}})["ok"]);
    }
    g->driver().wait(150);
    return test::achievement(0);
  };
  const int aimed = killsIn150s(true), idle = killsIn150s(false);
  // The idle run is the baseline, and the bot has to beat it by more than 5 kills.
  EXPECT_GT(aimed, idle + 5) << aimed << " " << idle;

  auto g = GameHarness::savedGame();
  g->startFight(1, 1);
  g->driver().act({{"do", "bot"}, {"on", true}});
  g->driver().act({{"do", "bot"}, {"on", false}});
  // Switching the bot off keeps the object and just deactivates it, so it must still be there.
  ASSERT_TRUE(g->session().bot());
  EXPECT_FALSE(g->session().bot()->gameObject().activeSelf());
}

}  // namespace
// The HUD's stage and wave lines as the driver reads them, at once after Next and Retry (not
// the last fight's for the boat's two seconds) and in an endless run.
TEST_F(ScriptDriverTest, TheHudShowsTheStageAndWaveAtOnceAfterNextRetryAndInEndless) {
  // Doubled braces are fmt's escape for single ones, so the name fills the path's last part. A
  // reply without a text makes get throw, which fails the test.
  auto line = [&](const char* name) {
    return act(fmt::format(R"({{"do":"text","path":"Canvas/MainUI/scoreImage/{}"}})", name))["text"]
        .get<std::string>();
  };
  ASSERT_TRUE(act(R"({"do":"press","path":"Canvas/MainUI/start/startButton"})")["ok"]);
  act(R"({"do":"wait","seconds":1.5})");
  ASSERT_TRUE(act(R"({"do":"press","path":"Canvas/MainUI/selectLevel/levelButton1"})")["ok"]);
  // Read with no wait after the press, so the line has to be written as the fight starts.
  EXPECT_EQ(line("waveText"), "1-1  Wave 1/5");
  act(R"({"do":"bot","on":true})");
  act(R"({"do":"wait","seconds":240})");
  ASSERT_EQ(GameData::Instance().gameStatus, GameStatus::GameOver_胜利);
  // Kills must have been counted here, or the reset to 0 checked after Next would prove nothing.
  ASSERT_NE(line("killCountText"), "Kills 0");

  ASSERT_TRUE(act(R"({"do":"press","path":"Canvas/slPanel/nextButton"})")["ok"]);
  EXPECT_EQ(line("waveText"), "1-2  Wave 1/5");
  EXPECT_EQ(line("killCountText"), "Kills 0");
  act(R"({"do":"wait","seconds":1})");  // the boat is still coming in
  EXPECT_EQ(line("killCountText"), "Kills 0");

  // A lost fight's Retry starts again from the first wave.
  act(R"({"do":"wait","seconds":60})");
  // Emptying the base's hit points forces the defeat; the wait lets the game notice it and reach
  // its final lost status.
  GameData::Instance().JidiHp.set(0);
  act(R"({"do":"wait","seconds":2})");
  ASSERT_EQ(GameData::Instance().gameStatus, GameStatus::GameOver_失败);
  ASSERT_TRUE(act(R"({"do":"press","path":"Canvas/slPanel/retryButton"})")["ok"]);
  EXPECT_EQ(line("waveText"), "1-2  Wave 1/5");
  EXPECT_EQ(line("killCountText"), "Kills 0");

  // The endless run writes its own wave line, with no total and no stage.
  act(R"({"do":"bot","on":false})");
  // The retried fight is lost on purpose too, to bring up the results panel and its back button.
  GameData::Instance().JidiHp.set(0);
  act(R"({"do":"wait","seconds":2})");
  ASSERT_TRUE(act(R"({"do":"press","path":"Canvas/slPanel/backButton"})")["ok"]);
  act(R"({"do":"wait","seconds":1.5})");
  // The endless run is started by a direct call on the main screen, not by a scripted press.
  ASSERT_TRUE(GameData::Instance().MainUi->StartWuJin(0));
  EXPECT_EQ(line("waveText"), "Wave 1");
  act(R"({"do":"wait","seconds":60})");
  // CurWave counts from 0 and the HUD from 1, so a CurWave of 2 reads "Wave 3".
  EXPECT_EQ(line("waveText"),
            fmt::format("Wave {}", GameData::Instance().fightController->CurWave.get() + 1));
  // Rules out a run stuck in its first wave, where the comparison above would hold without the
  // line ever changing.
  EXPECT_NE(line("waveText"), "Wave 1");
}

}  // namespace qb::game
