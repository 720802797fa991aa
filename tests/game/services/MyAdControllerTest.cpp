/*
 * Checks the path of a rewarded video from request to result: the controller pauses a running
 * fight, stops game time, hands the show to its ad service, and on the result restores both and
 * pays at most once. A scripted service delivers chosen outcomes at chosen moments, and later
 * cases switch to the sponsor card, which runs on real time. The controller and the game data are
 * singletons, so they are reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/services/MyAdController.h"
#include "game/services/ScriptedAdService.h"
#include "game/services/SponsorBreakAdService.h"
#include "game/state/GameData.h"

namespace qb::game {
namespace {
using namespace qb::engine;
using Outcome = ScriptedAdService::Outcome;
using Timing = ScriptedAdService::Timing;

class MyAdControllerTest : public ::testing::Test {
 protected:
  // The engine member already exists when this body runs. The controller takes ownership of the
  // scripted service and ads merely borrows it, so ads must not be used once setMode has put
  // another service in its place.
  MyAdControllerTest() {
    GameData::resetInstance();
    GameData::Instance().resetSaveInfo();
    MyAdController::resetInstance();
    auto s = std::make_unique<ScriptedAdService>();
    ads = s.get();
    ctl().setService(std::move(s));
  }
  // The controller goes first: dropping it during a video puts the fight status and the time scale
  // back, which needs the game data and the engine still alive.
  ~MyAdControllerTest() override {
    MyAdController::resetInstance();
    GameData::resetInstance();
  }
  MyAdController& ctl() { return MyAdController::Instance(); }
  GameStatus& status() { return GameData::Instance().gameStatus; }
  // Reads how many videos were counted, from the achievement with id 9, and gives 0 when there is
  // no list or no such entry.
  int watched() {
    auto& l = GameData::Instance().saveInfo->achvTa.list;
    if (!l) return 0;
    for (auto& a : *l)
      if (a.id == 9) return a.Count.get();
    return 0;
  }
  Engine engine;
  ScriptedAdService* ads = nullptr;
};

// The rewards column serves twice, as the number of callbacks and as the growth of the watched
// count. In the last row the finish arrives two times, and the second finds the request already
// settled.
TEST_F(MyAdControllerTest, ResultsPayOnlyAFinishedVideoAndAlwaysResumeTheFight) {
  struct Case {
    const char* name;
    Outcome outcome;
    Timing timing;
    int rewards;
  };
  const Case cases[] = {
      {"finished", Outcome::Finished, Timing::AtOnce, 1},
      {"skipped", Outcome::Skipped, Timing::AtOnce, 0},
      {"failed", Outcome::Failed, Timing::AtOnce, 0},
      {"an error is a skip", Outcome::Error, Timing::AtOnce, 0},
      {"a finish sent twice pays once", Outcome::Finished, Timing::Twice, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = watched();
    status() = GameStatus::Fight;
    ads->queue(c.outcome, c.timing);
    int rewards = 0;
    // True means that the show was accepted, not that it pays: a skipped or failed video returns
    // true as well. The result arrives within the call, so rewards can be read straight away.
    EXPECT_TRUE(ctl().ShowRewardedVideo([&] { ++rewards; }));
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(status(), GameStatus::Fight);
    EXPECT_EQ(engine.time().timeScale, 1.0);
    EXPECT_FALSE(ctl().isPending());
    EXPECT_EQ(watched() - before, c.rewards);
  }
}

TEST_F(MyAdControllerTest, APendingVideoPausesTheFightFreezesTimeAndRefusesANewShow) {
  status() = GameStatus::Fight;
  // Held keeps the result back until deliver(), which leaves the request pending in between.
  ads->queue(Outcome::Finished, Timing::Held);
  int first = 0, second = 0;
  ASSERT_TRUE(ctl().ShowRewardedVideo([&] { ++first; }));
  EXPECT_EQ(status(), GameStatus::Pause);
  const double t0 = engine.time().time;
  engine.run(1.0);
  EXPECT_EQ(engine.time().time, t0);  // game time frozen
  // The refused request is dropped, not queued: the service sees one show, and the later finish
  // pays the first callback alone.
  EXPECT_FALSE(ctl().ShowRewardedVideo([&] { ++second; }));
  EXPECT_EQ(ads->shows, 1);
  ads->deliver();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(status(), GameStatus::Fight);
  engine.run(0.5);
  EXPECT_GT(engine.time().time, t0);
}

TEST_F(MyAdControllerTest, OutsideAFightTheStatusStaysAndAStrayFinishIsIgnored) {
  status() = GameStatus::MianCity;
  int rewards = 0;
  EXPECT_TRUE(ctl().ShowRewardedVideo([&] { ++rewards; }));
  EXPECT_EQ(status(), GameStatus::MianCity);
  EXPECT_EQ(rewards, 1);
  // The first finish used up the callback, so another one with no request behind it pays nothing.
  ctl().onAdFinish("rewardedVideo", ShowResult::Finished);
  EXPECT_EQ(rewards, 1);
  // A finish during a pause that this request did not cause leaves the status alone.
  status() = GameStatus::Pause;
  EXPECT_TRUE(ctl().ShowRewardedVideo([] {}));
  EXPECT_EQ(status(), GameStatus::Pause);
}

TEST_F(MyAdControllerTest, NothingReadyOrAdsOffGrantsNothingLater) {
  ads->ready = false;
  int rewards = 0;
  EXPECT_FALSE(ctl().ShowRewardedVideo([&] { ++rewards; }));
  ads->ready = true;
  // The refused show must not leave its callback behind, or this finish would pay for a video that
  // was not shown.
  ctl().onAdFinish("rewardedVideo", ShowResult::Finished);
  EXPECT_EQ(rewards, 0);
  ctl().setMode("off");
  EXPECT_FALSE(ctl().adsEnabled());
  EXPECT_FALSE(ctl().ShowRewardedVideo([&] { ++rewards; }));
  // The instant mode pays within the call, without a video.
  ctl().setMode("instant");
  EXPECT_TRUE(ctl().ShowRewardedVideo([&] { ++rewards; }));
  EXPECT_EQ(rewards, 1);
}

TEST_F(MyAdControllerTest, TheSponsorBreakCountsDownInRealTimeAndCloseEarlyIsASkip) {
  ctl().setMode("sponsor");
  status() = GameStatus::Fight;
  int rewards = 0;
  ASSERT_TRUE(ctl().ShowRewardedVideo([&] { ++rewards; }));
  GameObject* card = SponsorBreakAdService::activeCard();
  ASSERT_TRUE(card);
  // Game time stands still during the break, so the card has to count real seconds. After 2
  // seconds it is still up, and closing it then is a skip.
  engine.run(2.0);
  ASSERT_TRUE(SponsorBreakAdService::activeCard());
  card->find("card/CloseButton")->getComponent<Button>()->invokeClick();
  engine.frame(1.0 / 60);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(status(), GameStatus::Fight);
  EXPECT_FALSE(SponsorBreakAdService::activeCard());

  ASSERT_TRUE(ctl().ShowRewardedVideo([&] { ++rewards; }));
  // The second break is left alone, and 5.2 seconds are enough for its countdown to end and pay.
  engine.run(5.2);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(ctl().isPending());
  EXPECT_EQ(engine.time().timeScale, 1.0);
}

TEST_F(MyAdControllerTest, ControllerGoneMidBreakLeavesTheGameRunningAndNoCardBehind) {
  ctl().setMode("sponsor");
  status() = GameStatus::Fight;
  int rewards = 0;
  ASSERT_TRUE(ctl().ShowRewardedVideo([&] { ++rewards; }));
  ASSERT_EQ(engine.time().timeScale, 0.0);
  // Dropping the controller in mid-break has to undo the pause itself, since no result will come
  // to do it.
  MyAdController::resetInstance();
  EXPECT_EQ(engine.time().timeScale, 1.0);
  EXPECT_EQ(status(), GameStatus::Fight);
  engine.run(6.0);  // the card's time passes: nothing to report to, nothing granted
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(SponsorBreakAdService::activeCard());
}

}  // namespace
}  // namespace qb::game
