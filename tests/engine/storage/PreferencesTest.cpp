#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/storage/Preferences.h"
#include "support/TempDir.h"

using namespace qb::engine;
using qb::test::TempDir;
namespace fs = std::filesystem;

TEST(Preferences, StringsAndIntegersSurviveReopening) {
  TempDir dir("prefs");
  std::string err;
  {
    auto p = Preferences::open(dir.path / "p.sqlite", err);
    ASSERT_TRUE(p) << err;
    EXPECT_FALSE(p->hasKey("quillbarInfo"));
    EXPECT_TRUE(p->setString("quillbarInfo", "ABCD"));
    EXPECT_TRUE(p->setString("quillbarInfo", "EF01"));  // replaces
    EXPECT_TRUE(p->setInt("LanguageType", 3));
    EXPECT_TRUE(p->setString("empty", ""));
  }
  auto p = Preferences::open(dir.path / "p.sqlite", err);
  ASSERT_TRUE(p) << err;
  EXPECT_EQ(p->getString("quillbarInfo"), "EF01");
  EXPECT_EQ(p->getInt("LanguageType"), 3);
  EXPECT_EQ(p->getString("empty"), "");
  EXPECT_TRUE(p->hasKey("empty"));
  // A value of the other kind reads as absent; the probe of open leaves nothing behind.
  EXPECT_FALSE(p->getInt("quillbarInfo"));
  EXPECT_FALSE(p->getString("LanguageType"));
  EXPECT_EQ(p->keys(), (std::vector<std::string>{"LanguageType", "empty", "quillbarInfo"}));
  EXPECT_TRUE(p->deleteKey("empty"));
  EXPECT_FALSE(p->hasKey("empty"));
  EXPECT_TRUE(p->deleteAll());
  EXPECT_TRUE(p->keys().empty());
}

TEST(Preferences, KeysAreDataNotSql) {
  TempDir dir("prefs");
  std::string err;
  auto p = Preferences::open(dir.path / "p.sqlite", err);
  ASSERT_TRUE(p);
  const std::string evil = "x'); DROP TABLE prefs; --";
  EXPECT_TRUE(p->setString(evil, "v"));
  EXPECT_EQ(p->getString(evil), "v");
  EXPECT_TRUE(p->setString("k", "still works"));
}

TEST(Preferences, SetStringsWritesAllInOneTransaction) {
  TempDir dir("prefs");
  std::string err;
  auto p = Preferences::open(dir.path / "p.sqlite", err);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->setStrings({{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(p->getString("a"), "1");
  EXPECT_EQ(p->getString("b"), "2");
}

TEST(Preferences, UnusableStoreIsAOneLineErrorAtOpen) {
  TempDir dir("prefs");
  std::string err;
  EXPECT_FALSE(Preferences::open(dir.path / "missing" / "p.sqlite", err));
  EXPECT_NE(err.find("preferences store"), std::string::npos);
  EXPECT_EQ(err.find('\n'), std::string::npos);
  if (geteuid() != 0) {  // root writes through permissions
    {
      auto p = Preferences::open(dir.path / "ro.sqlite", err);
      ASSERT_TRUE(p);
    }
    fs::remove(dir.path / "ro.sqlite-wal");
    fs::remove(dir.path / "ro.sqlite-shm");
    chmod((dir.path / "ro.sqlite").c_str(), 0444);
    chmod(dir.path.c_str(), 0555);
    err.clear();
    EXPECT_FALSE(Preferences::open(dir.path / "ro.sqlite", err));
    EXPECT_FALSE(err.empty());
  }
}

TEST(Preferences, DataDirFollowsCommandLineThenEnvironmentThenXdg) {
  TempDir dir("prefs");
  std::string err;
  const char* oldEnv = std::getenv("QUILLBAR_DATA_DIR");
  const std::string saved = oldEnv ? oldEnv : "";
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("QUILLBAR_DATA_DIR", (dir.path / "env").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir.path / "xdg").c_str(), 1);
  EXPECT_EQ(resolveDataDir((dir.path / "cli").string(), err), dir.path / "cli");
  EXPECT_TRUE(fs::is_directory(dir.path / "cli"));
  EXPECT_EQ(resolveDataDir("", err), dir.path / "env");
  unsetenv("QUILLBAR_DATA_DIR");
  EXPECT_EQ(resolveDataDir("", err), dir.path / "xdg" / "quillbar");
  // A file where the folder should be is refused.
  { std::ofstream(dir.path / "file") << "x"; }
  EXPECT_TRUE(resolveDataDir((dir.path / "file").string(), err).empty());
  EXPECT_FALSE(err.empty());
  if (oldEnv) setenv("QUILLBAR_DATA_DIR", saved.c_str(), 1);
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}
