// The headless fight as a script would run it: the built program with its options, on a data
// folder the saved player fights and what the fight counted is saved.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/Preferences.h"
#include "game/state/GameConfig.h"
#include "game/state/SaveCipher.h"
#include "game/state/SaveStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Returns the program's exit status, 124 when timeout had to stop it, or -1 when the shell itself
// did not exit normally.
int runHeadless(const std::string& args) {
  const fs::path bin = fs::path(QB_BINARY_DIR) / "quillbar";
  // A step that never ends the fight would hang here; timeout turns that into a failure.
  const std::string cmd =
      "timeout 20 " + bin.string() + " --headless --autoplay " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  // std::system gives a wait status, which has to be unpacked before it can be compared with an
  // exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(HeadlessMode, FrameStepOutsideZeroToOneSecondIsRefusedAtOnce) {
  if (!fs::exists(fs::path(QB_BINARY_DIR) / "quillbar")) GTEST_SKIP() << "quillbar is not built";
  for (const char* dt : {"0", "-1", "nan", "inf", "1.5", "x", "0.1s"}) {
    const int code = runHeadless(std::string("--max-seconds 5 --dt ") + dt);
    EXPECT_NE(code, 0) << dt;
    // 124 is also non-zero, so without this check a run that hung would pass as a refusal.
    EXPECT_NE(code, 124) << dt << ": ran until the timeout";
  }
  // One second is the inclusive upper edge of the range, while 0 is refused above.
  for (const char* dt : {"1", "0.05"})
    EXPECT_EQ(runHeadless(std::string("--max-seconds 5 --dt ") + dt), 0) << dt;
}

TEST(HeadlessMode, AFightOnADataFolderIsTheSavedPlayersAndIsSaved) {
  const fs::path bin = fs::path(QB_BINARY_DIR) / "quillbar";
  if (!fs::exists(bin)) GTEST_SKIP() << "quillbar is not built";
  qb::test::TempDir dir("headless");
  qb::game::GameConfig config;
  std::string error;
  auto cipher = qb::game::SaveCipher::create(config.saveCipherKey, error);
  ASSERT_TRUE(cipher) << error;
  {
    // This handle lives only inside the block, so it is gone before the program opens the same
    // folder.
    auto prefs = qb::engine::Preferences::open(qb::engine::preferencesFile(dir.path), error);
    ASSERT_TRUE(prefs) << error;
    qb::game::SaveInfo s = qb::game::SaveInfo::newGame();
    // An unusual sum marks this save, so finding it again after the fight shows which player was
    // saved.
    s.Money.set(4321);
    qb::game::SaveStore(*prefs, *cipher, config.saveEntryKey).store(s);
  }
  const std::string cmd = bin.string() + " --headless --autoplay --level 1 --seed 1 --data-dir " +
                          dir.path.string() + " > " + (dir / "out").string() + " 2>/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream out(dir / "out");
  std::string line;
  // Only the first line of the output is read, and it must be a complete JSON object.
  std::getline(out, line);
  const auto r = nlohmann::json::parse(line);
  // With no kills the comparison at the end could pass on 0 == 0 without anything having been
  // recorded.
  ASSERT_GT(r["kills"].get<int>(), 0);

  // Opened afresh after the program has exited, to read what it wrote.
  auto prefs = qb::engine::Preferences::open(qb::engine::preferencesFile(dir.path), error);
  ASSERT_TRUE(prefs) << error;
  auto loaded = qb::game::SaveStore(*prefs, *cipher, config.saveEntryKey).load();
  ASSERT_TRUE(loaded.info);
  EXPECT_EQ(loaded.info->Money.get(), 4321);  // the saved player, not a new game
  // Stays 0 if the list has no entry with id 0, which then fails against the positive count above.
  int kills = 0;
  for (auto& a : *loaded.info->achvTa.list)
    if (a.id == 0) kills = a.Count.get();
  EXPECT_EQ(kills, r["kills"].get<int>());
}
