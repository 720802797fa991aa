/*
 * Checks how asset names become files under a root folder, which names are refused, and where the
 * root is looked for. The root is state shared by the whole process, so the tests set it through a
 * scoped guard over temporary folders. The last test also changes an environment variable and the
 * working folder, and puts both back before later tests run.
 */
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
  // Lies one level above the root set next, so a plain join of root and "../secret" would find a
  // real file.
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
    // The three lookups above leave one line between them, hence the clear at the start of each
    // round.
    EXPECT_EQ(log.lines().size(), 1u) << name;
  }
  EXPECT_EQ(Resources::readText("Lang"), "x=y");
}

TEST(Resources, SearchesExplicitThenEnvironmentThenBesideTheBinary) {
  TempDir fromEnv("env"), fromTest("explicit");
  const char* before = std::getenv("QUILLBAR_ASSETS_DIR");
  // Copied because setenv may invalidate the pointer from getenv; afterwards that pointer only
  // tells whether the variable was set.
  const std::string saved = before ? before : "";
  ::setenv("QUILLBAR_ASSETS_DIR", fromEnv.path.c_str(), 1);
  {
    // An empty path means no explicit root, which lets the environment decide.
    Resources::ScopedRoot none{fs::path()};
    EXPECT_EQ(Resources::root(), fromEnv.path);
    {
      Resources::ScopedRoot root(fromTest.path);
      EXPECT_EQ(Resources::root(), fromTest.path);
    }
    EXPECT_EQ(Resources::root(), fromEnv.path);

    // A wrong variable is said so, and the build's assets beside the binary (one folder up
    // for the tests) are found whatever the working folder.
    const fs::path cwd = fs::current_path();
    fs::current_path(fromTest.path);
    ::setenv("QUILLBAR_ASSETS_DIR", (fromEnv.path / "missing").c_str(), 1);
    LogCapture log;
    Resources::setRoot({});  // searches again
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(Resources::root(), exe.parent_path().parent_path() / "assets");
    EXPECT_TRUE(log.containsError("QUILLBAR_ASSETS_DIR"));
    EXPECT_TRUE(Resources::exists("content/levels.json"));
    fs::current_path(cwd);
  }
  if (before)
    ::setenv("QUILLBAR_ASSETS_DIR", saved.c_str(), 1);
  else
    ::unsetenv("QUILLBAR_ASSETS_DIR");
  // Must follow the restored variable, or the search would pick up this test's value.
  Resources::setConfiguredRoot({});  // searches again
}
