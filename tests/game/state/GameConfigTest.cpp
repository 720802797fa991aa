/*
 * Checks how GameConfig is read from JSON: the shipped file against the defaults in the code,
 * files that must be refused, and a partial file. load and locate return an empty result on
 * failure and put the reason in the error string, which the tests search for a telling fragment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/state/GameConfig.h"
#include "support/TempDir.h"

using namespace qb::game;
namespace fs = std::filesystem;

TEST(GameConfig, ShippedFileMatchesTheCompiledInDefaults) {
  std::string err;
  auto c = GameConfig::load(fs::path(QB_SOURCE_DIR) / "config" / "quillbar.json", err);
  ASSERT_TRUE(c) << err;
  // A default-constructed GameConfig carries the compiled-in values, so a change to either side
  // alone fails here.
  const GameConfig d;
  EXPECT_EQ(c->saveCipherKey, d.saveCipherKey);
  EXPECT_EQ(c->saveEntryKey, "quillbarInfo");
  EXPECT_EQ(c->qqQun, d.qqQun);
  EXPECT_EQ(c->ads, d.ads);
  EXPECT_TRUE(d.validate(err));
}

TEST(GameConfig, BadFilesAndKeysAreRefusedWithoutShowingTheKey) {
  const qb::test::TempDir dir("config");
  struct Case {
    const char* json;
    // A fragment of the expected reason, so the rest of the wording may change freely.
    const char* reason;
  };
  const Case cases[] = {
      {R"({"saveCipherKey":"tooShort7"})", "8 ASCII"},
      {R"({"saveCipherKey":"\u0001\u0001\u0001\u0001\u0001\u0001\u0001\u0001"})", "weak"},
      {R"({"saveCipherKey":"abcdéfg"})", "8 ASCII"},
      {R"({"saveCipherKey":12345678})", "must be a string"},
      {R"({"saveEntryKey":""})", "empty"},
      // Names the game stores beside the save: the language's integer would land on it.
      {R"({"saveEntryKey":"LanguageType"})", "taken by the language choice"},
      {R"({"saveEntryKey":"ScreenShake"})", "taken by the screen shake choice"},
      {R"({"saveEntryKey":".probe"})", "taken by the store's write probe"},
      {R"({"saveEntryKey":"quillbarInfo.previous"})", "taken by the backup of a save"},
      {R"({"saveEntryKey":"quillbarInfo.unreadable.123"})", "taken by a save entry kept aside"},
      {R"({"ads":"sometimes"})", "ads must be"},
      {R"({"ads":true})", "must be a string"},
      {"not json", "not a JSON object"},
  };
  for (const Case& c : cases) {
    { std::ofstream(dir / "c.json") << c.json; }
    std::string err;
    EXPECT_FALSE(GameConfig::load(dir / "c.json", err)) << c.json;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    // The first case uses this key, and its refusal must not quote it.
    EXPECT_EQ(err.find("tooShort7"), std::string::npos);
  }
  { std::ofstream(dir / "c.json") << R"({"saveCipherKey":"Zz9!Zz9!"})"; }
  std::string err;
  auto c = GameConfig::locate((dir / "c.json").string(), err);
  ASSERT_TRUE(c) << err;
  EXPECT_EQ(c->saveCipherKey, "Zz9!Zz9!");
  EXPECT_EQ(c->saveEntryKey, "quillbarInfo");  // missing settings keep their defaults
  EXPECT_EQ(c->ads, "sponsor");
  // A path given by name must exist; locate does not fall back to the defaults for it.
  EXPECT_FALSE(GameConfig::locate((dir / "missing.json").string(), err));
}
