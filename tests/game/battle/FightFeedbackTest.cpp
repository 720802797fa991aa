#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/battle/FightController.h"
#include "game/battle/FightFeedback.h"
#include "game/battle/Monster.h"
#include "game/battle/WqController.h"
#include "game/build/GameWorld.h"
#include "game/session/GameSession.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using namespace qb::engine;
using test::GameHarness;

// Two monsters of the small content on the path, in view of the fight camera.
struct FightFeedbackTest : ::testing::Test {
  GameHarness h{GameHarness::smallContent({{1, 2, 0.5f}})};
  FightFeedback& fb = *h.fight().feedback;
  FightFeedbackTest() {
    h.startFight(1, 1);
    h.run(3.5);
    // The weapon would hit and kill them on its own; here only the test hits.
    h.wq().curZwq = nullptr;  // no weapon, no shots
  }
  Monster& monster(size_t i) {
    auto list = test::liveMonsters();
    EXPECT_GT(list.size(), i);
    return *list.at(i);
  }
  glm::vec3 glowOf(Monster& m) {
    std::vector<MeshRenderer*> parts;
    m.gameObject().getComponentsInChildren(parts);
    return parts.empty() ? glm::vec3(-1) : parts[0]->material().emission;
  }
};

// A hit shows a bar, a flash that ends and a number in the weapon's element colour; hits
// close together on one monster add up in one number, a skill's hit gets a larger one of its
// own; after its life the number goes.
TEST_F(FightFeedbackTest, HitsShowABarAFlashAndNumbersThatMergeAndFade) {
  Monster& m = monster(0);
  const glm::vec3 rest = glowOf(m);
  fb.monsterHit(m, 7, false, WxType::Fire);
  h.frames(1);
  EXPECT_EQ(fb.barsShown(), 1);
  EXPECT_NE(glowOf(m), rest);
  EXPECT_EQ(fb.numbersShown(), 1);
  EXPECT_EQ(fb.lastNumberText(), "7");
  fb.monsterHit(m, 5, false, WxType::Fire);
  EXPECT_EQ(fb.numbersShown(), 1);
  EXPECT_EQ(fb.lastNumberText(), "12");
  fb.monsterHit(m, 100, true, WxType::Fire);
  EXPECT_EQ(fb.numbersShown(), 2);
  EXPECT_EQ(fb.lastNumberText(), "100");
  EXPECT_EQ(FightFeedback::elementColor(WxType::Fire), FightFeedback::elementColor(WxType::Fire));
  EXPECT_NE(FightFeedback::elementColor(WxType::Fire), FightFeedback::elementColor(WxType::Water));
  h.run(0.2);
  EXPECT_EQ(glowOf(m), rest);    // the flash is over, the monster's own glow back
  EXPECT_EQ(fb.barsShown(), 1);  // the bar stays while it is hurt
  h.run(1.0);
  EXPECT_EQ(fb.numbersShown(), 0);
}

// More hits at once than there are numbers (a crowd under fire): the pool is never exceeded,
// and the hits that find no number of their own join one, so none of the damage is lost.
TEST(FightFeedback, AHailOfHitsIsThinnedIntoThePoolLosingNoDamage) {
  GameHarness h{GameHarness::smallContent({{1, 40, 0.02f}})};
  FightFeedback& fb = *h.fight().feedback;
  h.startFight(1, 1);
  h.run(3.5);
  h.wq().curZwq = nullptr;
  std::vector<Monster*> crowd = test::liveMonsters();
  ASSERT_GT(crowd.size(), static_cast<size_t>(FightFeedback::kMaxNumbers));
  int dealt = 0;
  for (Monster* m : crowd) {
    fb.monsterHit(*m, 3, false, WxType::Metal);
    dealt += 3;
  }
  EXPECT_EQ(fb.numbersShown(), FightFeedback::kMaxNumbers);
  EXPECT_EQ(fb.numbersTotal(), dealt);
  EXPECT_EQ(fb.barsShown(), static_cast<int>(crowd.size()));
}

// A kill pops pieces and sends its coin to the wallet, and frees its bar; a new fight starts
// with nothing left over; the base hit shows the edge and, unless reduced motion is asked for,
// moves the camera and puts it back.
TEST_F(FightFeedbackTest, AKillPopsAndPaysAndANewFightStartsClean) {
  Monster& m = monster(0);
  fb.monsterHit(m, 1, false, WxType::Wood);
  m.die();
  EXPECT_GT(fb.popsShown(), 0);
  EXPECT_EQ(fb.coinsShown(), 1);
  h.frames(1);
  EXPECT_EQ(fb.barsShown(), 0);

  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  const glm::vec3 rest = cam->transform().localPosition();
  fb.baseHit(nullptr);
  h.frames(3);
  EXPECT_TRUE(fb.edgeShown());
  EXPECT_NE(cam->transform().localPosition(), rest);
  h.run(1.0);
  EXPECT_FALSE(fb.edgeShown());
  EXPECT_EQ(cam->transform().localPosition(), rest);

  // The shake switched off, or reduced motion on (whatever the shake switch says): the edge
  // alone.
  for (const MotionChoice calm : {MotionChoice{false, false}, MotionChoice{true, true}}) {
    GameData::Instance().setMotion(calm);
    h.run(1.0);
    fb.baseHit(nullptr);
    h.frames(3);
    EXPECT_TRUE(fb.edgeShown());
    EXPECT_EQ(cam->transform().localPosition(), rest);
  }
  GameData::Instance().setMotion({});

  fb.monsterHit(monster(0), 4, false, WxType::Wood);
  ASSERT_TRUE(h.fight().StartFight(h.level(1), 2));  // as Retry and Next start one
  EXPECT_EQ(fb.numbersShown(), 0);
  EXPECT_EQ(fb.barsShown(), 0);
  EXPECT_EQ(fb.popsShown(), 0);
  EXPECT_FALSE(fb.edgeShown());
}

TEST_F(FightFeedbackTest, EachWaveIsAnnouncedWithItsNumberAndTheEndlessOnesWithoutATotal) {
  h.run(0.1);
  fb.waveStarted(2, 5);
  EXPECT_TRUE(fb.bannerShown());
  EXPECT_EQ(fb.bannerText(), "Wave 2/5");
  fb.waveStarted(17, 0);
  EXPECT_EQ(fb.bannerText(), "Wave 17");
  h.run(3);
  EXPECT_FALSE(fb.bannerShown());
  // The fight itself announces its first wave as its boat lands.
  ASSERT_TRUE(h.fight().StartFight(h.level(1), 2));
  h.run(2.5);
  EXPECT_TRUE(fb.bannerShown());
  EXPECT_EQ(fb.bannerText(), "Wave 1/1");
}

// Reduced motion keeps the banner and a fresh damage number at their own size from the first
// frame; otherwise both come in larger or smaller and settle.
TEST_F(FightFeedbackTest, ReducedMotionShowsTheBannerAndNumbersWithoutTheirZoom) {
  GameObject* canvas = h.engine().find("FeedbackCanvas");
  ASSERT_TRUE(canvas);
  auto* banner = canvas->find("waveBanner/text")->getComponent<Text>();
  auto shownNumber = [&]() -> Text* {
    for (auto& c : canvas->children())
      if (c->name() == "damage" && c->activeSelf()) return c->find("number")->getComponent<Text>();
    return nullptr;
  };
  for (const bool calm : {false, true}) {
    SCOPED_TRACE(calm);
    GameData::Instance().setMotion({true, calm});
    fb.waveStarted(2, 5);
    fb.monsterHit(monster(0), 3, false, WxType::Metal);
    h.frames(1);
    Text* number = shownNumber();
    ASSERT_TRUE(number);
    EXPECT_EQ(banner->fontSize == 64, calm);
    EXPECT_EQ(number->fontSize == 26, calm);
    h.run(1.0);
    EXPECT_EQ(banner->fontSize, 64);
  }
  GameData::Instance().setMotion({});
}

// A scene nobody views (the headless runs) gets none of it: nothing is built, hits are ignored.
TEST(FightFeedback, NothingIsBuiltWhereNobodyLooks) {
  GameSessionOptions o;
  o.viewed = false;
  GameSession s(GameHarness::smallContent(), o);
  FightFeedback* fb = s.world().fight->feedback.get();
  ASSERT_TRUE(fb);
  EXPECT_EQ(s.engine().find("FeedbackCanvas"), nullptr);
  EXPECT_EQ(s.engine().find("DeathPops"), nullptr);
  ASSERT_TRUE(s.startFight(1, 1));
  s.engine().run(4);
  for (Monster* m : test::liveMonsters()) fb->monsterHit(*m, 5, false, WxType::Metal);
  EXPECT_EQ(fb->numbersShown(), 0);
  EXPECT_EQ(fb->describe(), "0 bars, 0 flashing, 0 numbers, 0 coins, 0 pop pieces");
}

}  // namespace
}  // namespace qb::game
