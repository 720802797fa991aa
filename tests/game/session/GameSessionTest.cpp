/*
 * Drives GameSession through its entry points (starting a level fight or an endless run, showing
 * the city, adding a bot, saving) and checks the world it builds. Tests build a session, start
 * something, advance it with engine().run(seconds) and read the result from world(). The link
 * functions and GameData::Instance() are reached without a session, so what one session leaves
 * there could reach the next; the later tests pin what is reset and what is kept.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/battle/AimBot.h"
#include "game/battle/FightController.h"
#include "game/battle/JoyController.h"
#include "game/battle/Level.h"
#include "game/battle/Skill.h"
#include "game/battle/StateLink.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/services/MyAdController.h"
#include "game/session/GameSession.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using namespace qb::engine;

// The seed defaults to 1, so sessions built in the same test start from equal options unless the
// test changes them.
GameSessionOptions seeded(uint64_t seed = 1) {
  GameSessionOptions o;
  o.seed = seed;
  return o;
}

glm::vec3 rigPosition(GameSession& s) { return s.world().wq->transform().position(); }

TEST(GameSession, AFightStartsOnceTheWorldIsAwakeAndAnUnknownLevelIsRefused) {
  GameSession s(test::GameHarness::smallContent(), seeded());
  {
    LogCapture log;
    EXPECT_FALSE(s.startFight(99, 1));
    EXPECT_TRUE(log.containsError("no level 99"));
  }
  EXPECT_EQ(s.engine().time().frameCount, 0u);  // a refused start runs nothing
  ASSERT_TRUE(s.startFight(1, 3));
  // The one frame comes from startFight itself, since the test has not run the engine.
  EXPECT_EQ(s.engine().time().frameCount, 1u);
  FightController& f = *s.world().fight;
  EXPECT_EQ(f.curLevel->id, 1);
  EXPECT_EQ(f.curFlag, 3);
  EXPECT_EQ(link::status(), GameStatus::Fight);
  // A level fight places the rig exactly at the level's camera anchor within the start; an endless
  // run has to fly there.
  EXPECT_EQ(rigPosition(s), s.world().level(1)->cameraPos->transform().position());
  // A second start restarts the fight without another waking frame.
  ASSERT_TRUE(s.startFight(1, 2));
  EXPECT_EQ(s.engine().time().frameCount, 1u);
}

TEST(GameSession, AnEndlessRunFliesTheRigToItsAnchorAndRaisesTheWeapon) {
  GameSession s(test::GameHarness::smallContent(), seeded());
  ASSERT_TRUE(s.startEndless(100));
  FightController& f = *s.world().fight;
  EXPECT_EQ(f.curLevel->id, 0);
  EXPECT_FLOAT_EQ(f.wuJinBaseRate, 1.0f);
  const glm::vec3 anchor = s.world().level(kEndlessLevelId)->cameraPos->transform().position();
  // This distance is needed for the check after the run to mean something: a rig already at the
  // anchor would pass it without moving.
  EXPECT_GT(glm::length(rigPosition(s) - anchor), 1.0f);
  s.engine().run(1.5);
  EXPECT_LT(glm::length(rigPosition(s) - anchor), 1e-3f);
  ASSERT_TRUE(s.world().wq->curZwq);
  EXPECT_TRUE(s.world().wq->curZwq->gameObject().activeSelf());
}

TEST(GameSession, TheCityViewHidesTheFightControlsAndStartsNothing) {
  GameSession s(test::GameHarness::smallContent(), seeded());
  s.showCity();
  EXPECT_FALSE(s.world().joystick->gameObject().activeInHierarchy());
  // activeInHierarchy also counts a switched-off parent, so hiding a common parent is enough.
  for (auto& skill : s.world().skills) EXPECT_FALSE(skill->gameObject().activeInHierarchy());
  EXPECT_EQ(s.world().camera->transform().position(), glm::vec3(0, 17, -27));
  // Five seconds give a delayed start the time to show itself before the status and the live count
  // are read.
  s.engine().run(5);
  EXPECT_NE(link::status(), GameStatus::Fight);
  EXPECT_EQ(s.world().fight->liveCount(), 0u);
}

TEST(GameSession, TheBotPlaysTheFightItIsGiven) {
  // Both arrays are indexed by the bool of the loop: slot 0 is the round without a bot, slot 1 the
  // round with it.
  int kills[2];
  bool turned[2];
  for (bool bot : {false, true}) {
    GameSession s(seeded());
    if (bot) {
      // The bot joins before the fight starts, and the last of the three values comes back as its
      // seed.
      AimBot& b = s.addBot({1.0f, false, 5});
      EXPECT_EQ(s.bot(), &b);
      EXPECT_EQ(b.seed, 5u);
    }
    ASSERT_TRUE(s.startFight(1, 1));
    // Taken after the start and before the run, so movement is measured from where the fight put
    // the crosshair.
    const glm::vec2 aim0 = s.world().joy->crosshairScreen();
    s.engine().run(60);
    kills[bot] = s.world().fight->KillCount.get();
    turned[bot] = glm::length(s.world().joy->crosshairScreen() - aim0) > 1.0f;
  }
  // Untouched, the crosshair stays where it started.
  EXPECT_FALSE(turned[0]);
  EXPECT_TRUE(turned[1]);
  EXPECT_GT(kills[1], kills[0]);
}

TEST(GameSession, EachSessionStartsFromANewGameAndLeavesNoneBehind) {
  GameSessionOptions o = seeded();
  o.player.cityLevel = 4;
  {
    GameSession s(test::GameHarness::smallContent(), o);
    ASSERT_TRUE(s.startFight(1, 1));
    s.engine().run(3);
    EXPECT_EQ(link::status(), GameStatus::Fight);
    // The level comes from o.player, which shows that the options reached the new game's record.
    EXPECT_EQ(link::cityLevel(), 4);
  }
  // The first session has been destroyed here, and its fight must no longer be reachable through
  // link.
  EXPECT_NE(link::status(), GameStatus::Fight);
  EXPECT_FALSE(link::fightController());
  GameSession next(test::GameHarness::smallContent(), seeded());
  EXPECT_NE(link::cityLevel(), 4);
  EXPECT_EQ(link::fightController(), next.world().fight.get());
}

TEST(GameSession, ANewGamePlaysWithTheConfigurationItIsGivenAndTheNextWithout) {
  GameSessionOptions o = seeded();
  // The optional needs a value before its fields can be set through the arrow.
  o.config = GameConfig{};
  o.config->ads = "off";
  o.config->qqQun = "123";
  {
    GameSession s(test::GameHarness::smallContent(), o);
    EXPECT_EQ(GameData::Instance().config().ads, "off");
    EXPECT_EQ(GameData::Instance().qqQun, "123");
    EXPECT_FALSE(MyAdController::Instance().adsEnabled());  // the city took its mode
  }
  GameSession next(test::GameHarness::smallContent(), seeded());
  // The second session names no configuration, so the defaults must replace "off" and "123"
  // instead of the earlier values staying on.
  EXPECT_EQ(GameData::Instance().config().ads, GameConfig{}.ads);
  EXPECT_EQ(GameData::Instance().qqQun, GameConfig{}.qqQun);
}

TEST(GameSession, FromTheSavePlaysTheLoadedRecordWithAFreshRunState) {
  GameData::resetInstance();
  GameData& g = GameData::Instance();
  // A reset instance holds no record, so one is made here before its fields are set.
  g.resetSaveInfo();
  g.saveInfo->Money.set(4321);
  g.saveInfo->mainTa.Level.set(2);
  // The status, the skill entry and the open window are leftovers of a finished run. The session
  // must clear these three while it keeps the money and the level.
  g.gameStatus = GameStatus::GameOver_胜利;
  g.SkillWrappers.push_back({});
  g.isOpenWin = true;
  GameSessionOptions o = seeded();
  o.savedGame = true;
  o.player.cityLevel = 4;  // ignored: the record plays
  GameSession s(test::GameHarness::smallContent(), o);
  EXPECT_EQ(GameData::Instance().saveInfo->Money.get(), 4321);
  // 2 is the level in the record; 4 would mean that the player options had overwritten it.
  EXPECT_EQ(link::cityLevel(), 2);
  EXPECT_EQ(link::status(), GameStatus::MianCity);
  EXPECT_TRUE(link::skillWrappers().empty());
  EXPECT_FALSE(GameData::Instance().isOpenWin);
  // Nothing is bound: a save is refused with a line, not a crash.
  LogCapture log;
  EXPECT_FALSE(s.save("test"));
  EXPECT_TRUE(log.containsError("no preferences store is bound"));
}

}  // namespace
}  // namespace qb::game
