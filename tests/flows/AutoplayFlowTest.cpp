// Whole fights played by the aiming bot, the way `quillbar --headless --autoplay` plays them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/automation/Autoplay.h"
#include "game/content/Content.h"

namespace qb::game {
namespace {

// What one kill of the level's first wave pays into the fight's kill money.
int killMoneyOf(int level) {
  std::string error;
  std::optional<Content> c = Content::load(Content::defaultDir(), error);
  if (!c) return 0;
  for (auto& l : c->levels)
    if (l.id == level)
      if (const MonsterDef* m = c->monster(l.waves.front().monster))
        return static_cast<int>(std::lround(m->money * double{l.moneyScale}));
  return 0;
}

// Plays complete fights through runAutoplay and checks the record it returns; the last test
// instead starts the built program and reads its standard output. The other tests fill an
// AutoplayOptions, and some reuse it for a second run, so earlier settings carry over. The helper
// below sums the wave counts of one level from freshly loaded content, which gives a total
// independent of the fight. If loading fails, it records a failure and returns 0.
int totalMonsters(int level) {
  std::string error;
  std::optional<Content> c = Content::load(Content::defaultDir(), error);
  EXPECT_TRUE(c) << error;
  if (!c) return 0;
  int n = 0;
  for (auto& l : c->levels)
    if (l.id == level)
      for (auto& w : l.waves) n += w.count;
  return n;
}

TEST(AutoplayFlow, TheBotWinsTheFirstLevelAtDifficultyOneWithTheStartingWeapon) {
  AutoplayOptions o;
  o.seed = 1;
  AutoplayResult r = runAutoplay(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.result, "victory");
  EXPECT_EQ(r.wave, r.waves);
  // Every monster either died or cost the base one hit point.
  EXPECT_EQ(r.kills + (10 - r.jidiHp), totalMonsters(1));
  // The first level's kinds all pay alike.
  EXPECT_EQ(r.killMoney, killMoneyOf(1) * r.kills);
  EXPECT_GT(r.jidiHp, 0);
  EXPECT_GT(r.shots, 100);
}

// A frame time the engine refuses would leave the fight standing for ever.
TEST(AutoplayFlow, AFrameTimeTheEngineRefusesIsAnErrorNotAHang) {
  // NaN compares false with everything, so a plain too-small or too-large test would let it
  // through; 2.0 is the too-long case.
  for (double dt : {0.0, -1.0, std::nan(""), 2.0}) {
    AutoplayOptions o;
    o.dt = dt;
    const AutoplayResult r = runAutoplay(o);
    EXPECT_FALSE(r.ok) << dt;
    EXPECT_NE(r.error.find("frame time"), std::string::npos) << dt;
  }
}

TEST(AutoplayFlow, AimAndUpgradesDecideTheHarderFights) {
  AutoplayOptions o;
  o.level = 3;
  AutoplayResult weak = runAutoplay(o);
  EXPECT_EQ(weak.result, "defeat");
  EXPECT_EQ(weak.jidiHp, 0);
  o.player.weaponId = 4;
  o.player.weaponLevel = 5;
  o.player.wallLevel = 5;
  o.player.skillStock[0] = o.player.skillStock[3] = 3;
  AutoplayResult strong = runAutoplay(o);
  EXPECT_EQ(strong.result, "victory");
  EXPECT_GT(strong.skillUses, 0);
  // Without the bot the weapon never turns from where it started.
  o.bot = false;
  EXPECT_EQ(runAutoplay(o).result, "defeat");
}

TEST(AutoplayFlow, AnEndlessRunEndsByTheCapOrTheTimeLimitAndSaysWhich) {
  AutoplayOptions o;
  o.endless = true;
  o.maxSeconds = 30;
  AutoplayResult timed = runAutoplay(o);
  EXPECT_EQ(timed.endedBy, "time");
  EXPECT_EQ(timed.result, "survived");
  EXPECT_NEAR(timed.simSeconds, 30, 0.05);
  // Without aim the monsters pile up, and 1200 s leaves time for the cap to come first.
  o.bot = false;
  o.maxSeconds = 1200;
  AutoplayResult capped = runAutoplay(o);
  EXPECT_EQ(capped.endedBy, "cap");
  EXPECT_EQ(capped.result, "defeat");
  EXPECT_EQ(capped.cap, 80);
  EXPECT_GE(capped.liveMonsters, 80);
  EXPECT_NE(capped.toJson().find("\"endedBy\":\"cap\""), std::string::npos);
}

TEST(AutoplayFlow, TheCommandLinePrintsOneJsonLine) {
  std::filesystem::path exe = std::filesystem::path(QB_BINARY_DIR) / "quillbar";
  if (!std::filesystem::exists(exe)) GTEST_SKIP() << "no " << exe;
  std::string cmd =
      exe.string() + " --headless --autoplay --level 1 --difficulty 1 --seed 1 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(out.rfind("{\"result\":\"victory\",\"level\":1,\"difficulty\":1,", 0), 0u) << out;
  EXPECT_EQ(out.back(), '\n');
  // The first newline is also the last character, so exactly one line was printed.
  EXPECT_EQ(out.find('\n'), out.size() - 1);
  for (const char* k : {"\"wave\":", "\"waves\":", "\"kills\":", "\"killMoney\":", "\"jidiHp\":",
                        "\"simSeconds\":", "\"frames\":", "\"wallSeconds\":"})
    EXPECT_NE(out.find(k), std::string::npos) << k;
}

}  // namespace
}  // namespace qb::game
