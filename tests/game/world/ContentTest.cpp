/*
 * Tests the content loader twice over: against the game's own data directory, where counts, ids
 * and references between tables must agree, and against a temporary directory of damaged files,
 * where loading must still return and report the trouble in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "game/world/Content.h"

namespace qb::game {
namespace {

// Loaded on first use and shared by the tests that follow, hence const: a change made by one would
// show in the next.
const Content& shipped() {
  static Content c = Content::load(Content::defaultDir());
  return c;
}

TEST(Content, TheShippedWeaponsCoverEveryElementPriceAndModelKind) {
  const Content& c = shipped();
  ASSERT_EQ(c.weapons.size(), 24u);
  std::set<WxType> elements;
  bool money = false, diamond = false, gatling = false, twin = false;
  for (size_t i = 0; i < c.weapons.size(); ++i) {
    const WeaponDef& w = c.weapons[i];
    EXPECT_EQ(w.id, static_cast<int>(i) + 1);
    EXPECT_EQ(w.name, "wq_name" + std::to_string(w.id));
    EXPECT_NE(c.projectile(w.projectile), nullptr) << w.id;
    elements.insert(w.wx);
    money |= w.money > 0;
    diamond |= w.diamond > 0;
    gatling |= w.gatling;
    twin |= w.twoMuzzles;
    // Gift weapons, like the first one, must have no price in either currency.
    bool gift = w.id == 14 || w.id == 22;
    EXPECT_EQ(w.gift, gift) << w.id;
    if (gift || w.id == 1) {
      EXPECT_EQ(w.money + w.diamond, 0) << w.id;
    }
  }
  EXPECT_EQ(elements.size(), 5u);
  EXPECT_TRUE(money && diamond && gatling && twin);
}

TEST(Content, TheShippedLevelsGrowAndEveryWaveNamesAKnownMonster) {
  const Content& c = shipped();
  ASSERT_EQ(c.levels.size(), 13u);
  EXPECT_EQ(c.levels.back().id, kEndlessLevelId);
  int lastCount = 0;
  for (size_t i = 0; i < c.levels.size(); ++i) {
    const LevelDef& l = c.levels[i];
    // The endless level stands last and has an id of its own, so it is left out of the numbering
    // here and of the growth check below.
    if (l.id != kEndlessLevelId) {
      EXPECT_EQ(l.id, static_cast<int>(i) + 1);
    }
    EXPECT_GE(l.waves.size(), 5u) << l.id;
    EXPECT_GE(l.radii.size(), l.path.size());
    int count = 0;
    for (auto& w : l.waves) {
      EXPECT_NE(c.monster(w.monster), nullptr) << l.id;
      count += w.count;
    }
    // Monsters are summed over the waves of a level, and each numbered level must have strictly
    // more than the one before.
    if (l.id != kEndlessLevelId) {
      EXPECT_GT(count, lastCount) << l.id;
      lastCount = count;
    }
  }
  ASSERT_GE(c.monsters.size(), 10u);
  int bosses = 0;
  for (auto& m : c.monsters) bosses += m.boss;
  EXPECT_GE(bosses, 1);
  ASSERT_EQ(c.skills.size(), 4u);
}

TEST(Content, BrokenFilesAreLoggedAndLeftEmpty) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "qb_content_test";
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before load
  // reads it.
  std::ofstream(dir / "weapons.json") << "{ not json";
  std::ofstream(dir / "levels.json")
      << R"({"levels":[{"id":1,"path":[[0,1,0],[0,1,5]],"radii":[1],"waves":[]},)"
      << R"({"id":2,"path":[[0,1,0]],"radii":[],"waves":[{"monster":1,"count":2}]}]})";
  engine::LogCapture log;
  Content c = Content::load(dir.string());
  EXPECT_TRUE(c.weapons.empty());
  EXPECT_TRUE(log.containsError("content file is not valid JSON"));
  EXPECT_TRUE(log.containsError("content file missing"));
  ASSERT_EQ(c.levels.size(), 1u);  // the level without waves cannot be fought
  EXPECT_EQ(c.levels[0].id, 2);
  // The file gives no radii for a path of one point; the loader fills the list up to the path's
  // length.
  EXPECT_EQ(c.levels[0].radii.size(), 1u);
  EXPECT_EQ(c.levels[0].waves[0].interval, 1.0f);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qb::game
