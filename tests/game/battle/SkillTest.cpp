#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/Monster.h"
#include "game/battle/Skill.h"
#include "game/battle/SkillHint.h"
#include "game/battle/SkillMove.h"
#include "game/battle/SmallSkill.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using namespace qb::engine;
using test::GameHarness;

GameData& gd() { return GameData::Instance(); }

link::PlayerSetup stock(int n) {
  link::PlayerSetup p;
  for (int& s : p.skillStock) s = n;
  return p;
}

// Runs until the skill's button can be pressed; returns the seconds it took.
double untilReady(GameHarness& h, Skill& s, double limit = 30) {
  double t0 = h.engine().time().time;
  while (!s.button->isInteractable() && h.engine().time().time - t0 < limit) h.frames(1);
  return h.engine().time().time - t0;
}

TEST(Skill, UsesStackAndEachExtendsTheEffectToAFullDuration) {
  Content c = GameHarness::smallContent();
  c.skills[SkillId::kDamage].duration = 30;
  GameHarness h(c, stock(5));
  gd().gameStatus = GameStatus::Fight;
  Skill& s = *h.world().skills[SkillId::kDamage];
  // The cool-down (bit 0.1) lasts 10 s once the stock is seen.
  EXPECT_NEAR(untilReady(h, s), 10.5, 0.6);
  ASSERT_TRUE(h.click("skillBar/skill_0"));
  EXPECT_FALSE(s.button->isInteractable());
  EXPECT_EQ(gd().saveInfo->SkillCount1.get(), 4);
  ASSERT_EQ(gd().SkillWrappers.size(), 1u);
  EXPECT_EQ(GameData::calaFinalAd(), 10);  // 10 × 1.05 truncates to 10
  untilReady(h, s);
  double second = h.engine().time().time;
  ASSERT_TRUE(h.click("skillBar/skill_0"));
  ASSERT_EQ(gd().SkillWrappers.size(), 1u);
  EXPECT_EQ(gd().SkillWrappers[0].Count.get(), 2);
  EXPECT_EQ(s.SmallSkill_->text->text, "x2");
  EXPECT_EQ(GameData::calaFinalAd(), 11);
  Ref<SmallSkill> indicator = s.SmallSkill_;
  while (!gd().SkillWrappers.empty() && h.engine().time().time - second < 40) h.frames(1);
  EXPECT_NEAR(h.engine().time().time - second, 30, 0.1);
  h.frames(1);
  EXPECT_FALSE(indicator);
  EXPECT_FALSE(s.SmallSkill_);
}

TEST(Skill, AnEmptyStockOnlyDisablesTheButton) {
  GameHarness h(GameHarness::smallContent(), stock(1));
  gd().gameStatus = GameStatus::Fight;
  Skill& s = *h.world().skills[SkillId::kFireRate];
  untilReady(h, s);
  ASSERT_TRUE(h.click("skillBar/skill_1"));
  h.run(0.6);
  EXPECT_EQ(s.text->text, "0");
  EXPECT_FALSE(s.isHave);
  h.run(12);
  EXPECT_FALSE(s.button->isInteractable());
  s.button->invokeClick();  // even a forced press takes nothing more
  EXPECT_EQ(gd().saveInfo->SkillCount2.get(), 0);
  EXPECT_TRUE(gd().SkillWrappers.empty());  // the one use's 10 s are over, nothing new began
}

// A locked button tells the player why: the seconds it still needs, and a shake when pressed;
// its stock stays readable on the badge the whole time.
TEST(Skill, ALockedButtonShowsItsSecondsAndShakesWhenPressed) {
  GameHarness h(GameHarness::smallContent(), stock(3));
  gd().gameStatus = GameStatus::Fight;
  Skill& s = *h.world().skills[2];
  h.run(0.6);
  ASSERT_TRUE(s.secondsText && s.lockedCatcher);
  EXPECT_EQ(s.secondsText->text, "10");  // bit 0.1: ten seconds from a full mask
  ASSERT_EQ(s.countOutline.size(), 4u);
  for (auto& o : s.countOutline) EXPECT_EQ(o->text, "3");
  h.run(3.0);
  EXPECT_EQ(s.secondsText->text, std::to_string(s.cooldownSeconds()));
  ASSERT_EQ(s.secondsOutline.size(), 4u);
  for (auto& o : s.secondsOutline) EXPECT_EQ(o->text, s.secondsText->text);
  EXPECT_GE(s.cooldownSeconds(), 6);
  EXPECT_LE(s.cooldownSeconds(), 7);
  const glm::vec3 at = s.transform().localPosition();
  // A finger on the button, through the event system as a real press goes.
  auto press = [&] {
    auto* es = h.engine().system<EventSystem>();
    const glm::vec2 c = RectTransform::of(s.gameObject())->screenRect().center();
    es->pointerDown(0, c);
    h.frames(1);
    es->pointerUp(0, c);
    h.frames(1);
  };
  press();
  EXPECT_TRUE(s.shaking());
  EXPECT_EQ(gd().saveInfo->SkillCount3.get(), 3);  // the press took nothing
  h.frames(3);
  EXPECT_NE(s.transform().localPosition().x, at.x);
  h.run(0.5);
  EXPECT_FALSE(s.shaking());
  EXPECT_EQ(s.transform().localPosition(), at);  // back where it stood
  // Ready: no seconds, the catcher steps aside and a press is a use.
  untilReady(h, s);
  h.frames(1);
  EXPECT_EQ(s.secondsText->text, "");
  EXPECT_FALSE(s.lockedCatcher->enabled());
  press();
  EXPECT_FALSE(s.shaking());
  EXPECT_EQ(gd().saveInfo->SkillCount3.get(), 2);
}

// A button with nothing in stock says, when pressed, where skills come from; one with stock
// that only cools down says nothing.
TEST(Skill, APressWithNothingInStockSaysWhereSkillsComeFrom) {
  for (const int n : {0, 2}) {
    SCOPED_TRACE(n);
    GameHarness h(GameHarness::smallContent(), stock(n));
    gd().gameStatus = GameStatus::Fight;
    Skill& s = *h.world().skills[1];
    h.run(0.6);
    ASSERT_TRUE(s.hint);
    EXPECT_FALSE(s.hint->shown());
    auto* es = h.engine().system<EventSystem>();
    const glm::vec2 c = RectTransform::of(s.gameObject())->screenRect().center();
    es->pointerDown(0, c);
    h.frames(1);
    es->pointerUp(0, c);
    h.frames(1);
    EXPECT_EQ(s.hint->shown(), n == 0);
    if (n == 0) {
      EXPECT_EQ(s.hint->text->text, "Get skills from gift boxes and the garden");
      h.run(SkillHint::kSeconds + 0.1);
      EXPECT_FALSE(s.hint->shown());
    }
  }
}

TEST(Skill, TheAreaStrikeChasesEveryLiveMonster) {
  GameHarness h(GameHarness::smallContent(), stock(2));
  gd().gameStatus = GameStatus::Fight;
  FightController& f = h.fight();
  f.curLevel = &h.level(1);
  f.curMonsterWapper = f.curLevel->monsterWapperList[0];
  for (int i = 0; i < 5; ++i) f.SpawnMonster();
  h.frames(1);
  std::vector<Ref<Monster>> ms(f.monsterInstanceList.begin(), f.monsterInstanceList.end());
  for (size_t i = 0; i < ms.size(); ++i)  // spread them out
    ms[i]->transform().translate(glm::vec3(3.0f * i - 6, 0, 0), engine::Space::World);
  Skill& s = *h.world().skills[SkillId::kStrike];
  untilReady(h, s);
  std::vector<glm::vec3> at;
  for (auto& m : ms) at.push_back(m->transform().position());
  ASSERT_TRUE(h.click("skillBar/skill_3"));
  std::vector<SkillMove*> strikes;
  for (auto& r : h.engine().roots())
    if (auto* sm = r->getComponent<SkillMove>()) strikes.push_back(sm);
  ASSERT_EQ(strikes.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(strikes[i]->target.get(), &ms[i]->gameObject());
    EXPECT_NEAR(glm::length(strikes[i]->transform().position() - (at[i] + glm::vec3(0, 10, 0))), 0,
                1e-3);
  }
  LogCapture log;
  Ref<SkillMove> orphan(strikes[0]);
  ms[0]->die();
  h.run(3);
  EXPECT_TRUE(log.contains("no target"));
  EXPECT_FALSE(orphan);
  EXPECT_EQ(f.KillCount.get(), 5);  // one by hand, four by the strikes (100 > 11 hit points)
  EXPECT_TRUE(f.monsterInstanceList.empty());
  // With nobody left a use still takes an item and shows its indicator.
  untilReady(h, s);
  ASSERT_TRUE(h.click("skillBar/skill_3"));
  EXPECT_EQ(gd().saveInfo->SkillCount4.get(), 0);
}

TEST(Skill, AUseWithoutAnIndicatorTemplateTakesNothing) {
  GameHarness h(GameHarness::smallContent(), stock(2));
  gd().gameStatus = GameStatus::Fight;
  Skill& s = *h.world().skills[SkillId::kFireRate];
  s.smallSkillTemplate.reset();
  untilReady(h, s);
  LogCapture log;
  ASSERT_TRUE(h.click("skillBar/skill_1"));
  EXPECT_TRUE(log.containsError("skill 1: no indicator template"));
  EXPECT_EQ(gd().saveInfo->SkillCount2.get(), 2);
  EXPECT_TRUE(gd().SkillWrappers.empty());
  EXPECT_FALSE(s.SmallSkill_);
  // The button comes back after its cool-down, as after any press.
  EXPECT_NEAR(untilReady(h, s), 10, 0.6);
}

TEST(Skill, AnEffectEndsWithItsIndicatorInEveryPath) {
  GameHarness h(GameHarness::smallContent(), stock(5));
  gd().gameStatus = GameStatus::Fight;
  Skill& s = *h.world().skills[SkillId::kDamage];
  auto wrappers = [] { return gd().SkillWrappers.size(); };
  untilReady(h, s);
  ASSERT_TRUE(h.click("skillBar/skill_0"));
  Ref<SmallSkill> first = s.SmallSkill_;
  ASSERT_TRUE(first);
  // A new game clears the effects: a use at once starts afresh on the same indicator...
  link::newGame(stock(5));
  gd().gameStatus = GameStatus::Fight;
  s.onClick();
  ASSERT_EQ(wrappers(), 1u);
  EXPECT_EQ(gd().SkillWrappers[0].Count.get(), 1);
  EXPECT_EQ(s.SmallSkill_, first);
  EXPECT_FLOAT_EQ(first->curAmount, 1.0f);
  // ...and without a use the indicator goes with its effect.
  link::newGame(stock(5));
  gd().gameStatus = GameStatus::Fight;
  h.frames(2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(s.SmallSkill_);
  untilReady(h, s);
  ASSERT_TRUE(h.click("skillBar/skill_0"));
  ASSERT_EQ(wrappers(), 1u);
  EXPECT_EQ(gd().SkillWrappers[0].Count.get(), 1);
  ASSERT_TRUE(s.SmallSkill_);
  // An indicator taken away by anything else takes its effect along.
  destroy(s.SmallSkill_->gameObject());
  h.frames(1);
  EXPECT_EQ(wrappers(), 0u);
  EXPECT_FALSE(s.SmallSkill_);
  untilReady(h, s);
  ASSERT_TRUE(h.click("skillBar/skill_0"));
  EXPECT_EQ(wrappers(), 1u);
  h.run(10.1);
  EXPECT_EQ(wrappers(), 0u);
  EXPECT_EQ(test::countObjects(h.engine(), "smallSkill"), 0);
}

}  // namespace
}  // namespace qb::game
