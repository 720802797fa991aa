/*
 * Checks the loading of game content from a folder of JSON files. The first tests read the shipped
 * folder once, share the result, and hold it to fixed counts, id orders and links between weapons,
 * projectiles, levels and monsters. The later ones work on a temporary copy: they change or
 * replace a file, load the folder again and compare the whole error text, or the defaults that
 * were filled in. Changes to the shipped data can therefore break the early tests, and changes to
 * the loader's wording or ranges the later ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "game/content/Content.h"
#include "support/TempDir.h"

namespace qb::game {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const Content& shipped() {
  // Loaded on the first call and kept for the later tests. If loading fails, the failure is
  // recorded in the test that called first and an empty Content is returned; the size assertions
  // in the tests then stop them before they index into empty lists.
  static Content c = [] {
    std::string error;
    std::optional<Content> loaded = Content::load(Content::defaultDir(), error);
    EXPECT_TRUE(loaded) << error;
    EXPECT_EQ(error, "");
    return loaded.value_or(Content{});
  }();
  return c;
}

TEST(Content, TheShippedWeaponsCoverEveryElementPriceAndModelKind) {
  const Content& c = shipped();
  ASSERT_EQ(c.weapons.size(), 24u);
  std::set<WxType> elements;
  bool money = false, diamond = false, gatling = false, twin = false;
  // Ids follow the list order from 1: the entry at index 0 must have id 1 and the name wq_name1.
  // Inserting a weapon in the middle shifts the ids expected after it.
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
    // Only these two ids may carry the gift flag, and they must carry it. Gifts have no price.
    bool gift = w.id == 14 || w.id == 22;
    EXPECT_EQ(w.gift, gift) << w.id;
    // The starter is sold too (a save without it can buy it back), for one currency only.
    if (gift) {
      EXPECT_EQ(w.money + w.diamond, 0) << w.id;
    } else {
      // The two comparisons must differ, so exactly one price is above zero: 100 and 0 passes,
      // while 0 and 0 or 100 and 50 fails.
      EXPECT_TRUE((w.money > 0) != (w.diamond > 0)) << w.id;
    }
  }
  EXPECT_EQ(elements.size(), 5u);
  EXPECT_TRUE(money && diamond && gatling && twin);
}

TEST(Content, TheShippedPlantsAreTheEightKindsInOrderWithPictures) {
  const Content& c = shipped();
  ASSERT_EQ(c.plants.size(), 8u);
  for (int id = 0; id < 8; ++id) {
    // Compares addresses, not values: plant(id) must return the element inside the list itself,
    // and plant ids start at 0, so id equals index.
    ASSERT_EQ(c.plant(id), &c.plants[static_cast<size_t>(id)]);
    EXPECT_EQ(c.plants[static_cast<size_t>(id)].png, "plant_" + std::to_string(id));
  }
  // Kinds 5 and 7 come only from event gifts, which unlock exactly those two.
  EXPECT_EQ(c.plant(5)->lockMoney, 0);
  EXPECT_EQ(c.plant(7)->lockMoney, 0);
  // An id that no plant has gives a null pointer, which callers have to expect.
  EXPECT_EQ(c.plant(99), nullptr);
}

TEST(Content, TheShippedLevelsGrowAndEveryWaveNamesAKnownMonster) {
  const Content& c = shipped();
  // Twelve numbered levels and the endless one, which has to come last.
  ASSERT_EQ(c.levels.size(), 13u);
  EXPECT_EQ(c.levels.back().id, kEndlessLevelId);
  // Starting at 0 makes the first level need at least one monster. After that a numbered level
  // needs strictly more monsters than the one before, summed over its waves; an equal total fails.
  // The endless level is left out of this comparison.
  int lastCount = 0;
  for (size_t i = 0; i < c.levels.size(); ++i) {
    const LevelDef& l = c.levels[i];
    if (l.id != kEndlessLevelId) {
      EXPECT_EQ(l.id, static_cast<int>(i) + 1);
    }
    EXPECT_GE(l.waves.size(), 5u) << l.id;
    // Radii belong to waypoints by index, so the two lists must be equally long.
    EXPECT_EQ(l.radii.size(), l.path.size());
    int count = 0;
    for (auto& w : l.waves) {
      EXPECT_NE(c.monster(w.monster), nullptr) << l.id;
      count += w.count;
    }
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
  EXPECT_EQ(c.strike.ad, 150);
  // at() throws on an empty list, which fails the test instead of reading past the end.
  EXPECT_EQ(c.projectiles.at(0).muzzle.burst, 6);
}

// A copy of the shipped content folder with one file changed.
class ContentFolder {
 public:
  // With its default options fs::copy takes the files directly in the folder and does not descend
  // into subfolders.
  explicit ContentFolder(const std::string& tag) : dir_(tag) {
    fs::copy(Content::defaultDir(), dir_.path);
  }
  // Parses the file, lets the caller change the tree and writes it back whole. The input stream is
  // a temporary that closes at the end of its statement, before the same file is written. Object
  // keys may come back in another order, but list order is kept, so indices such as weapons[1]
  // still fit.
  void edit(const std::string& file, const std::function<void(json&)>& change) {
    json j;
    std::ifstream(dir_ / file) >> j;
    change(j);
    dir_.write(file, j.dump());
  }
  // Replaces the file with raw text, for content that edit() cannot produce, such as broken JSON.
  void write(const std::string& file, const std::string& text) { dir_.write(file, text); }
  // Joined from the same folder path that load() passes on, because the tests expect error
  // messages to begin with exactly this string.
  std::string path(const std::string& file) const { return (dir_ / file).string(); }
  std::optional<Content> load(std::string& error) const {
    return Content::load(dir_.path.string(), error);
  }

 private:
  test::TempDir dir_;
};

// One change to one file and the message it must cause. As the change works on parsed JSON, the
// file stays well formed and only its contents are wrong.
struct BadCase {
  const char* file;
  std::function<void(json&)> change;
  const char* line;  // what follows "<folder>/<file>: "
};

TEST(Content, BadContentIsRefusedWithOneLineNamingFileRecordAndField) {
  // Records are named by list index, with the id added once it is usable: a missing, repeated or
  // non-numeric id leaves only the index. "above 0..3600" words a range whose lower end is itself
  // refused, as the case with as = 0 shows. The wave count 4294967296 is 2^32, which would wrap to
  // 0 in 32 bits, so the range has to be checked before the value is narrowed. Likewise 1e39 is
  // beyond what a float can hold.
  const BadCase cases[] = {
      {"levels.json", [](json& j) { j["islandRadius"] = "big"; },
       "top level: islandRadius: must be a number, not string"},
      {"levels.json", [](json& j) { j["islandRadius"] = nullptr; },
       "top level: islandRadius: must be a number, not null"},
      {"skills.json", [](json& j) { j["strike"] = "boom"; },
       "top level: strike: must be an object, not string"},
      {"skills.json", [](json& j) { j["strike"]["speed"] = nullptr; },
       "strike: speed: must be a number, not null"},
      {"skills.json", [](json& j) { j["strike"]["trail"]["size"] = -1; },
       "strike: trail.size: -1 is outside above 0..100"},
      {"weapons.json", [](json& j) { j["weapons"][0]["ad"] = 1e12; },
       "weapons[0] (id 1): ad: 1e+12 is outside 1..1e+08"},
      {"weapons.json", [](json& j) { j["weapons"][0]["as"] = 0; },
       "weapons[0] (id 1): as: 0 is outside above 0..3600"},
      {"weapons.json", [](json& j) { j["weapons"][1]["reload"] = -2; },
       "weapons[1] (id 2): reload: -2 is outside above 0..3600"},
      {"weapons.json", [](json& j) { j["weapons"][0]["danJia"] = 2.5; },
       "weapons[0] (id 1): danJia: must be a whole number, not 2.5"},
      {"weapons.json", [](json& j) { j["weapons"][0]["gatling"] = "yes"; },
       "weapons[0] (id 1): gatling: must be true or false, not string"},
      {"weapons.json", [](json& j) { j["weapons"][0]["wx"] = "plasma"; },
       "weapons[0] (id 1): wx: 'plasma' is not one of metal, wood, water, fire, earth"},
      {"weapons.json", [](json& j) { j["weapons"][2]["projectile"] = "laser"; },
       "weapons[2] (id 3): projectile: no kind 'laser' in projectiles.json"},
      {"weapons.json", [](json& j) { j["weapons"][1]["diamond"] = 50; },
       "weapons[1] (id 2): diamond: a weapon has a money price or a diamond price, not both"},
      {"weapons.json", [](json& j) { j["weapons"][1]["id"] = 1; },
       "weapons[1]: id: 1 is used by an earlier entry"},
      {"weapons.json", [](json& j) { j["weapons"][0].erase("id"); }, "weapons[0]: id: is missing"},
      {"weapons.json", [](json& j) { j["weapons"][0] = 7; },
       "weapons[0]: entry: must be an object, not number"},
      {"weapons.json", [](json& j) { j["weapons"] = json::array(); },
       "top level: weapons: 0 entries is outside 1..10000"},
      {"monsters.json", [](json& j) { j["monsters"][0]["hp"] = 0; },
       "monsters[0] (id 1): hp: 0 is outside 1..1e+08"},
      {"monsters.json", [](json& j) { j["monsters"][0]["speed"] = -1; },
       "monsters[0] (id 1): speed: -1 is outside above 0..1000"},
      {"monsters.json", [](json& j) { j["monsters"][0]["id"] = 1e30; },
       "monsters[0]: id: 1e+30 is outside 1..10000"},
      {"monsters.json", [](json& j) { j["monsters"] = "many"; },
       "top level: monsters: must be a list, not string"},
      {"projectiles.json", [](json& j) { j["projectiles"][0]["muzzle"]["burst"] = "six"; },
       "projectiles[0]: muzzle.burst: must be a number, not string"},
      {"levels.json", [](json& j) { j.erase("levels"); }, "top level: levels: is missing"},
      {"levels.json", [](json& j) { j["levels"][0]["waves"][1]["count"] = -1; },
       "levels[0] (id 1): waves[1].count: -1 is outside 1..10000"},
      {"levels.json", [](json& j) { j["levels"][0]["waves"][1]["count"] = 4294967296.0; },
       "levels[0] (id 1): waves[1].count: 4.29497e+09 is outside 1..10000"},
      {"levels.json", [](json& j) { j["levels"][0]["waves"][0]["interval"] = 0; },
       "levels[0] (id 1): waves[0].interval: 0 is outside above 0..3600"},
      {"levels.json", [](json& j) { j["levels"][0]["waves"] = json::array(); },
       "levels[0] (id 1): waves: 0 entries is outside 1..1000"},
      {"levels.json", [](json& j) { j["levels"][0]["waves"][0]["monster"] = 99; },
       "levels[0] (id 1): waves[0].monster: no monster kind 99 in monsters.json"},
      {"levels.json", [](json& j) { j["levels"][0]["path"][2][2] = 1e39; },
       "levels[0] (id 1): path[2][2]: 1e+39 is outside -10000..10000"},
      {"levels.json",
       [](json& j) {
         // 900 is within the -10000..10000 allowed for a single coordinate, so this reaches the
         // separate check against the island. The braces become a JSON list, since their items are
         // not key and value pairs.
         j["levels"][0]["path"][3] = {0, 1, 900};
       },
       "levels[0] (id 1): path[3]: lies outside the island's bounds"},
      {"levels.json",
       [](json& j) {
         j["levels"][0]["path"][1] = {0, 1};
       },
       "levels[0] (id 1): path[1]: must be a list of three numbers"},
      {"levels.json", [](json& j) { j["levels"][0]["radii"].erase(0); },
       "levels[0] (id 1): radii: 5 radii for 6 waypoints"},
      {"levels.json", [](json& j) { j["levels"][1]["id"] = "two"; },
       "levels[1]: id: must be a number, not string"},
      {"skills.json", [](json& j) { j["skills"][0]["id"] = 7; },
       "skills[0] (id 7): id: 7 is outside 0..3"},
      {"plants.json", [](json& j) { j["plants"][3]["id"] = 8; },
       "plants[3] (id 8): id: 8 is outside 0..7"},
      {"plants.json", [](json& j) { j["plants"][2]["id"] = 1; },
       "plants[2]: id: 1 is used by an earlier entry"},
      {"plants.json", [](json& j) { j["plants"].erase(7); },
       "top level: plants: 7 entries is outside 8..8"},
      {"plants.json", [](json& j) { j["plants"][0]["needTime"] = -5; },
       "plants[0] (id 0): needTime: -5 is outside 0..604800"},
      {"plants.json", [](json& j) { j["plants"][0].erase("needTime"); },
       "plants[0] (id 0): needTime: is missing"},
      {"plants.json", [](json& j) { j["plants"][1]["diamond"] = 5; },
       "plants[1] (id 1): diamond: a plant has a money price or a diamond price, not both"},
      {"plants.json",
       [](json& j) {
         // Both prices are cleared, so whichever currency the plant was sold for, none is left.
         j["plants"][3]["diamond"] = 0;
         j["plants"][3]["money"] = 0;
       },
       "plants[3] (id 3): money: a plant needs a money or a diamond price"},
  };
  for (const BadCase& c : cases) {
    // A fresh copy for each case, so that changes do not add up and hide one another.
    ContentFolder folder("bad");
    folder.edit(c.file, c.change);
    std::string error;
    EXPECT_FALSE(folder.load(error)) << c.line;
    // The whole text is compared, so a second message or a trailing line break would fail too.
    EXPECT_EQ(error, folder.path(c.file) + ": " + c.line);
  }
}

TEST(Content, UnreadableFilesAreRefusedByName) {
  ContentFolder folder("files");
  std::string error;
  // Bytes are counted from 1: the n at byte 3 could still begin null, and the o at byte 4 rules
  // that out.
  folder.write("weapons.json", "{ not json");
  EXPECT_FALSE(folder.load(error));
  EXPECT_EQ(error, folder.path("weapons.json") + ": is not valid JSON (at byte 4)");
  // Valid JSON, but the top level is a list where an object is needed.
  folder.write("weapons.json", "[1, 2]");
  EXPECT_FALSE(folder.load(error));
  EXPECT_EQ(error, folder.path("weapons.json") + ": must hold a JSON object");
  // 1e400 is past the largest double, about 1.8e308, so it fails while the file is being parsed,
  // before any field is looked at. That is why no record is named.
  folder.write("weapons.json", R"({"weapons":[{"id":1,"ad":1e400}]})");
  EXPECT_FALSE(folder.load(error));
  EXPECT_EQ(error, folder.path("weapons.json") + ": holds a number too large to read");
  // A value nested far too deep is named, not written out.
  folder.write("weapons.json", R"({"weapons":[{"id":1,"wx":)" + std::string(100000, '[') +
                                   std::string(100000, ']') + "}]}");
  // Where a wrong string is quoted in the message, as 'plasma' is above, a list is only called "a
  // list".
  EXPECT_FALSE(folder.load(error));
  EXPECT_EQ(error, folder.path("weapons.json") +
                       ": weapons[0] (id 1): wx: a list is not one of metal, wood, water, fire, "
                       "earth");
  // Comes last because it takes the file away. The error string is reused throughout, so each
  // failed load has to replace the earlier text, not append to it.
  fs::remove(folder.path("weapons.json"));
  EXPECT_FALSE(folder.load(error));
  EXPECT_EQ(error, folder.path("weapons.json") + ": cannot be read");
}

TEST(Content, UnknownFieldsAreIgnoredAndMissingOnesKeepTheirDefaults) {
  ContentFolder folder("defaults");
  // Removes an optional field and adds unknown ones both inside a level and at the top level.
  // Other fields have no default: a missing id, needTime or levels list is refused in the cases
  // above.
  folder.edit("levels.json", [](json& j) {
    j["levels"][0]["waves"][0].erase("interval");
    j["levels"][0]["colour"] = "blue";
    j["weather"] = 3;
  });
  folder.edit("weapons.json", [](json& j) {
    j["weapons"][0].erase("projectile");
    j["weapons"][0].erase("wx");
  });
  std::string error;
  std::optional<Content> c = folder.load(error);
  // Stops here if loading failed, because the lines below dereference the optional.
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->levels[0].waves[0].interval, 1.0f);
  EXPECT_EQ(c->weapons[0].projectile, "gun");
  EXPECT_EQ(c->weapons[0].wx, WxType::Metal);
}

}  // namespace
}  // namespace qb::game
