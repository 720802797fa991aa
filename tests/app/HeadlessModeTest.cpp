// A headless fight on a data folder: the saved player fights and what the fight counted is
// saved, as a player's own game would be.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/Preferences.h"
#include "game/state/GameConfig.h"
#include "game/state/SaveCipher.h"
#include "game/state/SaveStore.h"

namespace fs = std::filesystem;

namespace {

TEST(HeadlessMode, AFightOnADataFolderIsTheSavedPlayersAndIsSaved) {
  const fs::path bin = fs::path(QB_BINARY_DIR) / "quillbar";
  if (!fs::exists(bin)) GTEST_SKIP() << "quillbar is not built";
  char tmpl[] = "/tmp/qb_headless_XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  qb::game::GameConfig config;
  std::string error;
  auto cipher = qb::game::SaveCipher::create(config.saveCipherKey, error);
  ASSERT_TRUE(cipher) << error;
  {
    auto prefs = qb::engine::Preferences::open(qb::engine::preferencesFile(dir), error);
    ASSERT_TRUE(prefs) << error;
    qb::game::SaveInfo s = qb::game::SaveInfo::newGame();
    s.Money.set(4321);
    qb::game::SaveStore(*prefs, *cipher, config.saveEntryKey).store(s);
  }
  const std::string cmd = bin.string() + " --headless --autoplay --level 1 --seed 1 --data-dir " +
                          dir.string() + " > " + (dir / "out").string() + " 2>/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream out(dir / "out");
  std::string line;
  std::getline(out, line);
  const auto r = nlohmann::json::parse(line);
  ASSERT_GT(r["kills"].get<int>(), 0);

  auto prefs = qb::engine::Preferences::open(qb::engine::preferencesFile(dir), error);
  ASSERT_TRUE(prefs) << error;
  auto loaded = qb::game::SaveStore(*prefs, *cipher, config.saveEntryKey).load();
  ASSERT_TRUE(loaded.info);
  EXPECT_EQ(loaded.info->Money.get(), 4321);  // the saved player, not a new game
  int kills = 0;
  for (auto& a : *loaded.info->achvTa.list)
    if (a.id == 0) kills = a.Count.get();
  EXPECT_EQ(kills, r["kills"].get<int>());
  prefs.reset();
  fs::remove_all(dir);
}

}  // namespace
