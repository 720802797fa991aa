#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

using namespace qb::engine;
using qb::test::TempDir;
namespace fs = std::filesystem;

TEST(Resources, ReadsTextByNameWithTxtForNamesWithoutExtension) {
  TempDir dir("read");
  dir.write("lang/Lang.txt", "a=b\r\n\r\nc=d");
  dir.write("content/levels.json", "{\"levels\":[]}");
  Resources::ScopedRoot root(dir.path);

  EXPECT_EQ(Resources::root(), dir.path);
  // Bytes as stored: the line rules belong to whoever reads the text.
  EXPECT_EQ(Resources::readText("lang/Lang"), "a=b\r\n\r\nc=d");
  EXPECT_EQ(Resources::readText("content/levels.json"), "{\"levels\":[]}");
  EXPECT_EQ(Resources::path("lang/Lang"), dir.path / "lang/Lang.txt");
  EXPECT_EQ(Resources::path("sounds/click.wav"), dir.path / "sounds/click.wav");
  EXPECT_TRUE(Resources::exists("lang/Lang"));
  EXPECT_FALSE(Resources::exists("lang/German"));
}

TEST(Resources, MissingOrRefusedNamesLogAndGiveNothing) {
  TempDir dir("refuse");
  dir.write("lang/Lang.txt", "x=y");
  dir.write("secret.txt", "no");
  Resources::ScopedRoot root(dir.path / "lang");
  LogCapture log;

  EXPECT_FALSE(Resources::readText("German").has_value());
  EXPECT_TRUE(log.containsError("German"));

  for (const char* name : {"../secret", "/etc/hostname", "a/../../secret", ""}) {
    log.clear();
    EXPECT_FALSE(Resources::readText(name).has_value()) << name;
    EXPECT_TRUE(Resources::path(name).empty()) << name;
    EXPECT_FALSE(Resources::exists(name)) << name;
    EXPECT_EQ(log.lines().size(), 1u) << name;
  }
  EXPECT_EQ(Resources::readText("Lang"), "x=y");
}

TEST(Resources, SearchesExplicitThenEnvironmentThenConfiguration) {
  TempDir fromEnv("env"), fromConfig("config"), fromTest("explicit");
  const char* before = std::getenv("QUILLBAR_ASSETS_DIR");
  const std::string saved = before ? before : "";
  ::setenv("QUILLBAR_ASSETS_DIR", fromEnv.path.c_str(), 1);
  Resources::setConfiguredRoot(fromConfig.path);
  {
    Resources::ScopedRoot none{fs::path()};
    // The test binary has no assets folder beside it, so the environment comes next.
    EXPECT_EQ(Resources::root(), fromEnv.path);
    {
      Resources::ScopedRoot root(fromTest.path);
      EXPECT_EQ(Resources::root(), fromTest.path);
    }
    EXPECT_EQ(Resources::root(), fromEnv.path);

    ::setenv("QUILLBAR_ASSETS_DIR", (fromEnv.path / "missing").c_str(), 1);
    Resources::setConfiguredRoot(fromConfig.path);  // searches again
    EXPECT_EQ(Resources::root(), fromConfig.path);

    ::unsetenv("QUILLBAR_ASSETS_DIR");
    LogCapture log;
    Resources::setConfiguredRoot(fromConfig.path / "missing");
    EXPECT_TRUE(Resources::root().empty());
    EXPECT_FALSE(Resources::readText("lang/Lang").has_value());
    EXPECT_GE(log.lines().size(), 1u);
  }
  if (before) ::setenv("QUILLBAR_ASSETS_DIR", saved.c_str(), 1);
  Resources::setConfiguredRoot({});
}
