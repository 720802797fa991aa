#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/content/Content.h"
#include "game/content/ContentTexts.h"
#include "game/i18n/LangKeys.h"
#include "game/i18n/MyI18N.h"

using namespace qb::game;
using qb::engine::FixedSystemLanguage;
using qb::engine::LogCapture;
using qb::engine::Resources;

namespace {
// The game's own tables, as shipped.
struct ShippedTables {
  // Members are built in this order: the root has to be set and the log listening before i18n
  // reads the tables, or the errors of loading would go unseen.
  Resources::ScopedRoot root{std::filesystem::path(QB_SOURCE_DIR) / "assets"};
  std::shared_ptr<MemoryLanguageStore> store = std::make_shared<MemoryLanguageStore>();
  LogCapture log;
  MyI18N i18n{store, std::make_shared<FixedSystemLanguage>("en")};
};

Content shippedContent() {
  std::string error;
  std::optional<Content> c = Content::load(std::string(QB_SOURCE_DIR) + "/assets/content", error);
  if (!c) throw std::runtime_error(error);
  return std::move(*c);
}

// What the game looks up: the screens' keys and the ones the shipped content's records name.
std::vector<LangKey> allKeys() {
  std::vector<LangKey> k = langKeys();
  for (const LangKey& c : contentLangKeys(shippedContent())) k.push_back(c);
  return k;
}

// Passes as many markers as the key declares. A text with too few placeholders then loses a
// marker, and one with too many stays unformatted with its braces, so the caller can find both by
// searching the result.
std::string formatted(MyI18N& i18n, const LangKey& k) {
  switch (k.params) {
    case 1:
      return i18n.getLang(k.key, "<P0>");
    case 2:
      return i18n.getLang(k.key, "<P0>", "<P1>");
    case 3:
      return i18n.getLang(k.key, "<P0>", "<P1>", "<P2>");
    case 4:
      return i18n.getLang(k.key, "<P0>", "<P1>", "<P2>", "<P3>");
    default:
      return i18n.getLang(k.key);
  }
}
}  // namespace

TEST(LangKeys, AllNineTablesLoadWithTheMastersLineCount) {
  ShippedTables t;
  EXPECT_TRUE(t.log.lines().empty()) << t.log.lines().front().text;
  EXPECT_EQ(t.i18n.languageTypeDict.size(), 8u);
  EXPECT_EQ(t.i18n.keys.size(), allKeys().size());
  // A repeated master key would hide one line of every table.
  EXPECT_EQ(std::set<std::string>(t.i18n.keys.begin(), t.i18n.keys.end()).size(),
            t.i18n.keys.size());
}

TEST(LangKeys, TablesHoldExactlyTheKeysTheCodeLooksUp) {
  ShippedTables t;
  std::set<std::string> code;
  for (const LangKey& k : allKeys()) EXPECT_TRUE(code.insert(k.key).second) << k.key;
  for (const LangKey& k : allKeys()) EXPECT_TRUE(t.i18n.langDict.contains(k.key)) << k.key;
  for (const std::string& k : t.i18n.keys) EXPECT_TRUE(code.contains(k)) << "unused: " << k;

  // Content the other parts name by number.
  for (const char* k : {"level_name0", "level_desc12", "wq_name14", "wq_desc24", "monster_name12",
                        "plant_shop_name8", "plant_shop_desc5", "level", "level ",
                        "qiang_earth_desc", "setting_tipText"})
    EXPECT_TRUE(code.contains(k)) << k;
}

TEST(LangKeys, EveryKeyFormatsInEveryLanguage) {
  ShippedTables t;
  for (LanguageType lang : kAllLanguageTypes) {
    const std::string name(languageTypeName(lang));
    t.i18n.change(lang);
    t.log.clear();
    for (const LangKey& k : allKeys()) {
      const std::string raw = t.i18n.getLang(k.key);
      ASSERT_NE(raw, k.key) << name << " lacks " << k.key;
      const std::string shown = formatted(t.i18n, k);
      // Each parameter appears, nothing else is left in braces.
      for (int p = 0; p < k.params; ++p)
        EXPECT_NE(shown.find("<P" + std::to_string(p) + ">"), std::string::npos)
            << name << " " << k.key << ": " << raw;
      EXPECT_EQ(shown.find_first_of("{}"), std::string::npos) << name << " " << k.key;
      // Only "level " and the plot count label run into a number; nothing else has edge blanks.
      const bool trailingBlank = k.key == "level " || k.key == "plant_mine";
      if (k.key == "level ") {
        EXPECT_TRUE(raw.ends_with(' ')) << name;
      }
      EXPECT_FALSE(raw.starts_with(' ')) << name << " " << k.key;
      if (!trailingBlank) {
        EXPECT_FALSE(raw.ends_with(' ')) << name << " " << k.key;
      }
    }
    EXPECT_TRUE(t.log.lines().empty()) << name << ": " << t.log.lines().front().text;
  }
}

// A record whose texts are missing is named at load, one line a key, and the check finds
// nothing to say about the shipped content.
TEST(LangKeys, ContentTextsAreCheckedAgainstTheTables) {
  ShippedTables t;
  Content c = shippedContent();
  EXPECT_TRUE(checkContentTexts(c, t.i18n).empty());
  EXPECT_TRUE(t.log.lines().empty());

  WeaponDef extra = c.weapons.back();
  extra.id = 99;
  extra.name = "wq_name99";
  extra.memo = "wq_desc99";
  c.weapons.push_back(extra);
  LevelDef level = c.levels.front();
  level.id = 99;
  level.name = "level_name99";
  c.levels.push_back(level);
  EXPECT_EQ(checkContentTexts(c, t.i18n),
            (std::vector<std::string>{"level_name99", "wq_name99", "wq_desc99"}));
  ASSERT_EQ(t.log.lines().size(), 3u);
  EXPECT_NE(t.log.lines()[1].text.find("wq_name99"), std::string::npos);
}

TEST(LangKeys, PlantKeysFollowTheShopsNumbering) {
  EXPECT_EQ(plantShopNameKey(1), "plant_shop_name1");
  EXPECT_EQ(plantShopDescKey(8), "plant_shop_desc8");
  EXPECT_EQ(plantShopDescParams(4), 1);
  EXPECT_EQ(plantShopDescParams(5), 2);
}
