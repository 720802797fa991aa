/*
 * Drives monsters through a small test world to pin down walking, damage, kill rewards and broken
 * paths. Each case builds a harness, then sets the status in the shared GameData instance, and
 * usually spawns one monster directly on the fight controller without starting a whole fight.
 * Movement is observed by stepping frames, while hits are delivered by calling the collision
 * handler with hand-made contacts. Results are read back from the controller's live list and kill
 * counters and from the base's hit points in GameData.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/battle/Bullet.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/Monster.h"
#include "game/battle/Path.h"
#include "game/battle/ProjectileMoveScript.h"
#include "game/battle/SkillMove.h"
#include "game/battle/StateLink.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using namespace qb::engine;
using test::GameHarness;

GameData& gd() { return GameData::Instance(); }

// One monster of the small world's level (or the endless level), already walking.
Monster& spawnOne(GameHarness& h, int levelId) {
  FightController& f = h.fight();
  // These fields are filled by hand because no fight is started here. The level comes first, since
  // the wave entry is read from it, and the new monster is then taken from the back of the live
  // list.
  f.curLevel = &h.level(levelId);
  f.curFlag = 1;
  f.curMonsterWapper = f.curLevel->monsterWapperList[0];
  f.SpawnMonster();
  return *f.monsterInstanceList.back();
}

// A contact from a fresh "Bullet" object carrying component C.
template <class C>
Collision hitBy(GameObject& from) {
  // The contact is handed straight to onCollisionEnter, so neither position nor physics decides
  // the hit. The component is left with its default values; a caller that needs a certain damage
  // sets it afterwards.
  from.setTag("Bullet");
  from.addComponent<C>();
  Collision c;
  c.gameObject = &from;
  return c;
}

TEST(Monster, WalkingPastTheLastWaypointCostsTheBaseExactlyOne) {
  Content c = GameHarness::smallContent();
  c.monsters[0].speed = 10;
  GameHarness h(c);
  gd().gameStatus = GameStatus::Fight;
  gd().JidiHp.set(10);
  Monster& m = spawnOne(h, 1);
  // The monster is destroyed during the test, so the loop watches it through a Ref, which turns
  // false, rather than through the plain reference.
  Ref<Monster> ref(&m);
  int frames = 0;
  while (ref && !ref->RunEnd && frames++ < 600) h.frames(1);
  // On a timeout the last failing comparison still increments the counter, leaving 601, so this
  // tells a monster that arrived from one that never did.
  ASSERT_LT(frames, 600);
  // The frame that found the end took it off the list and cost one hit point.
  EXPECT_EQ(gd().JidiHp.get(), 9);
  EXPECT_TRUE(h.fight().monsterInstanceList.empty());
  // More frames let the destruction take effect and show that the arrival is not charged a second
  // time: 10 becomes 9 and stays 9.
  h.frames(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(gd().JidiHp.get(), 9);
}

TEST(Monster, ALongFrameDoesNotCarryItPastItsWaypoint) {
  Content c = GameHarness::smallContent();
  c.monsters[0].speed = 30;  // 10 units in a third of a second, far beyond the arrival radius
  GameHarness h(c);
  gd().gameStatus = GameStatus::Fight;
  gd().JidiHp.set(10);
  Ref<Monster> m(&spawnOne(h, 1));
  // Twelve frames of a third of a second give four simulated seconds at up to 10 units a frame. A
  // monster that stepped over its waypoint and missed it would still exist afterwards and the base
  // would still have 10.
  for (int i = 0; i < 12 && m; ++i) h.frames(1, 1.0 / 3);
  EXPECT_FALSE(m);
  EXPECT_EQ(gd().JidiHp.get(), 9);
}

TEST(Monster, TargetsLieOneUnitBelowAnExactWaypointAndEndlessMonstersLoop) {
  Content c = GameHarness::smallContent();
  c.monsters[0].speed = 10;
  GameHarness h(c);
  gd().gameStatus = GameStatus::Fight;
  Monster& m = spawnOne(h, 0);
  h.frames(1);
  glm::vec3 wp0 = h.level(kEndlessLevelId).path->list[0]->transform().position();
  // The tolerance of 1e-4 leaves no room for random spread around the waypoint; the target is the
  // waypoint's position with y lowered by 1.
  EXPECT_NEAR(glm::length(m.targetPos - (wp0 - glm::vec3(0, 1, 0))), 0, 1e-4);
  int back = 0;
  for (int i = 0; i < 600 && back == 0; ++i) {
    int before = m.curPathIndex;
    h.frames(1);
    // The index is compared across a single frame, so only a direct step from 2 to 0 counts as a
    // wrap.
    if (before == 2 && m.curPathIndex == 0) back = 1;
  }
  EXPECT_EQ(back, 1);
  EXPECT_FALSE(m.RunEnd);
  // This test never sets the base's hit points, so 15 is the value they started with: completing a
  // lap costs nothing.
  EXPECT_EQ(gd().JidiHp.get(), 15);
}

TEST(Monster, APauseFreezesItWhereItIs) {
  GameHarness h(GameHarness::smallContent());
  gd().gameStatus = GameStatus::Fight;
  Monster& m = spawnOne(h, 1);
  // It walks first, so that the later comparison freezes a monster already under way and not one
  // that has yet to move.
  h.frames(10);
  gd().gameStatus = GameStatus::Pause;
  glm::vec3 p = m.transform().position();
  h.frames(60);
  EXPECT_EQ(m.transform().position(), p);
  gd().gameStatus = GameStatus::Fight;
  h.frames(10);
  EXPECT_NE(m.transform().position(), p);
}

TEST(Monster, ZeroHitPointsLeaveItAliveUntilTheNextHit) {
  GameHarness h(GameHarness::smallContent());
  gd().gameStatus = GameStatus::Fight;
  Monster& m = spawnOne(h, 1);
  m.Hp.set(10);
  GameObject& s1 = createObject("strike");
  Collision c1 = hitBy<SkillMove>(s1);
  // Damage equal to the hit points takes 10 to exactly 0, and the monster stays in the live list.
  // The same contact with a damage of 1 then removes it, so death needs a hit beyond zero.
  s1.getComponent<SkillMove>()->ad = 10;
  m.onCollisionEnter(c1);
  EXPECT_EQ(m.Hp.get(), 0);
  EXPECT_EQ(h.fight().liveCount(), 1u);
  s1.getComponent<SkillMove>()->ad = 1;
  m.onCollisionEnter(c1);
  EXPECT_EQ(h.fight().liveCount(), 0u);
  EXPECT_EQ(h.fight().KillCount.get(), 1);
  EXPECT_EQ(test::achievement(0), 1);
}

TEST(Monster, OnlyProjectilesAndStrikesHurt) {
  GameHarness h(GameHarness::smallContent());
  gd().gameStatus = GameStatus::Fight;
  Monster& m = spawnOne(h, 1);
  m.Hp.set(1000);
  GameObject& marker = createObject("marker");
  // The tag alone is not enough, nor is a Bullet component. The three contacts cover a tagged
  // object with the wrong component, one with neither tag nor component, and one with only the
  // tag.
  m.onCollisionEnter(hitBy<Bullet>(marker));
  GameObject& untagged = createObject("wall");
  Collision c;
  c.gameObject = &untagged;
  m.onCollisionEnter(c);
  GameObject& other = createObject("other");
  other.setTag("Bullet");
  c.gameObject = &other;
  m.onCollisionEnter(c);
  EXPECT_EQ(m.Hp.get(), 1000);
  // A projectile deals the current weapon's final attack, not what it carries.
  GameObject& shot = createObject("shot");
  Collision cs = hitBy<ProjectileMoveScript>(shot);
  shot.getComponent<ProjectileMoveScript>()->Ad.set(999);
  m.onCollisionEnter(cs);
  // The shot carries 999 but the monster loses 10, ending at 990.
  EXPECT_EQ(m.Hp.get(), 1000 - GameData::calaFinalAd());
  EXPECT_EQ(GameData::calaFinalAd(), 10);
}

TEST(Monster, ItsKillCountsOnTheFightThatSpawnedIt) {
  GameHarness h(GameHarness::smallContent());
  gd().gameStatus = GameStatus::Fight;
  Monster& m = spawnOne(h, 1);
  EXPECT_EQ(m.fight(), &h.fight());
  // A controller made later takes the registry's slot; the kill still goes where it belongs.
  GameObject& other = createObject("otherFight");
  FightController& late = other.addComponent<FightController>();
  // Makes sure the second controller really is the registered one; otherwise the counts below
  // would prove nothing about which fight gets the kill.
  ASSERT_EQ(link::fightController(), &late);
  m.die();
  EXPECT_EQ(h.fight().KillCount.get(), 1);
  EXPECT_EQ(h.fight().KillMoneyCount.get(), 10);
  EXPECT_EQ(late.KillCount.get(), 0);
  EXPECT_EQ(late.KillMoneyCount.get(), 0);
}

TEST(Monster, KillMoneyFollowsTheLastMoneySkillEntry) {
  GameHarness h(GameHarness::smallContent());
  gd().gameStatus = GameStatus::Fight;
  struct Case {
    // Each stack adds 30 % to the base 10: 4 stacks give 10 + 12 = 22. With entries 1 and 2 only
    // the last counts, giving 10 + 6 = 16, where a sum of 3 would give 19.
    std::vector<int> stacks;  // money-skill entries, in list order
    int money;
  } cases[] = {{{}, 10}, {{4}, 22}, {{1, 2}, 16}};
  for (const Case& k : cases) {
    gd().SkillWrappers.clear();
    // An entry of another skill, with a count of 7, stands first in every case and must not change
    // the money.
    gd().SkillWrappers.push_back({SkillId::kDamage, MaskedInt(7, 0)});
    for (int n : k.stacks) gd().SkillWrappers.push_back({SkillId::kKillMoney, MaskedInt(n, 0)});
    // The counter keeps growing over the cases, so each one is judged by its difference.
    int before = h.fight().KillMoneyCount.get();
    spawnOne(h, 1).die();
    EXPECT_EQ(h.fight().KillMoneyCount.get() - before, k.money);
  }
}

TEST(Monster, WithNoPathToWalkItIsAtTheEndOnANormalLevelAndStaysOnTheEndless) {
  enum Fault { kNoPath, kNoWaypoints, kWaypointGone };
  // Indexed by Fault, so the texts must keep the order of the enumerators.
  const char* why[] = {"no path", "the path has no waypoints", "a waypoint is gone"};
  for (int levelId : {1, 0}) {
    for (Fault fault : {kNoPath, kNoWaypoints, kWaypointGone}) {
      SCOPED_TRACE(testing::Message() << "level " << levelId << " fault " << fault);
      GameHarness h(GameHarness::smallContent({{1, 2, 0.5f}}));
      Level& lv = h.level(levelId);
      if (fault == kNoPath) lv.path = nullptr;
      if (fault == kNoWaypoints) lv.path->list.clear();
      // The list keeps its length here, with its first entry referring to a destroyed object,
      // which sets this case apart from the emptied list.
      if (fault == kWaypointGone) destroyImmediate(*lv.path->list[0]);
      LogCapture log;
      if (levelId == 0) {
        ASSERT_TRUE(h.fight().StartWuJin(0));
      } else {
        ASSERT_TRUE(h.fight().StartFight(lv, 1));
      }
      // Read after the fight has started, so that anything the start does to the hit points is not
      // counted as a loss.
      int hp = gd().JidiHp.get();
      h.run(2.6);  // both are out of the boat
      if (levelId != 0) {
        h.run(1);
        // Each costs the base one hit point, says why once, and the fight is won.
        EXPECT_EQ(gd().JidiHp.get(), hp - 2);
        EXPECT_EQ(log.count(fmt::format("monster 1: {}", why[fault])), 2u);
        EXPECT_EQ(test::outcome(gd().gameStatus), GameStatus::GameOver_pre胜利);
      } else {
        // They stay put, still counted toward the cap, and say why once each.
        std::vector<Monster*> ms = test::liveMonsters();
        ASSERT_EQ(ms.size(), 2u);
        glm::vec3 at = ms[0]->transform().position();
        h.run(1);
        EXPECT_EQ(ms[0]->transform().position(), at);
        EXPECT_EQ(h.fight().liveCount(), 2u);
        EXPECT_EQ(gd().JidiHp.get(), hp);
        EXPECT_EQ(log.count(fmt::format("monster 1: {}", why[fault])), 2u);
      }
    }
  }
}

}  // namespace
}  // namespace qb::game
