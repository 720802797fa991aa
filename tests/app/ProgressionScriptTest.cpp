// The progression scripts of scripts/progression/ run one after another on one data folder,
// each run a restart of the game: a gift tower bought with exactly its price (and refused one
// coin short), a weapon bought, levelled and equipped, the free box opened, an achievement
// claimed and the language switched; then the save as the game loads it holds all of it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/state/GameConfig.h"
#include "game/state/SaveCipher.h"
#include "game/state/SaveStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<json> run(const fs::path& dir, const char* script) {
  const fs::path file = fs::path(QB_SOURCE_DIR) / "scripts/progression" / script;
  const fs::path out = dir / "out";
  const std::string cmd = (fs::path(QB_BINARY_DIR) / "quillbar").string() +
                          " --headless --seed 1 --script " + file.string() + " --data-dir " +
                          dir.string() + " > " + out.string() + " 2> " + (dir / "err").string();
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script;
  std::vector<json> lines;
  std::ifstream o(out);
  for (std::string line; std::getline(o, line);)
    if (!line.empty() && line[0] == '{') lines.push_back(json::parse(line));
  return lines;
}

const json& last(const std::vector<json>& r, const char* what) {
  for (auto it = r.rbegin(); it != r.rend(); ++it)
    if ((*it)["do"] == what) return *it;
  static const json none;
  return none;
}

TEST(ProgressionScript, EverySpendingScreenPaysExactlyAndKeepsItsResultAcrossRestarts) {
  if (!fs::exists(fs::path(QB_BINARY_DIR) / "quillbar")) GTEST_SKIP() << "quillbar is not built";
  const qb::test::TempDir tmp("qb_prog");
  const fs::path& dir = tmp.path;

  EXPECT_EQ(last(run(dir, "1-new-game.jsonl"), "dump")["money"], 100);
  auto r2 = run(dir, "2-one-coin-short.jsonl");
  EXPECT_EQ(last(r2, "dump")["money"], 499);  // 100 + 399 for 19,975 s away
  // The gift tower one coin short: nothing is paid and the dialog says what is missing.
  EXPECT_EQ(last(r2, "text")["text"], "1 more coins needed");
  auto r3 = run(dir, "3-exact-price.jsonl");
  for (const json& a : r3) EXPECT_TRUE(a["ok"]) << a.dump();
  EXPECT_EQ(last(r3, "dump")["money"], 0);  // 600, a city level for 100, the tower for 500
  auto r4 = run(dir, "4-spend.jsonl");
  for (const json& a : r4) EXPECT_TRUE(a["ok"]) << a.dump();
  auto r5 = run(dir, "5-after-restart.jsonl");
  EXPECT_EQ(last(r5, "text")["text"], "Einstellungen");  // German after the restart

  std::string error;
  auto prefs = qb::engine::Preferences::open(qb::engine::preferencesFile(dir), error);
  ASSERT_TRUE(prefs) << error;
  qb::game::GameConfig config;
  auto cipher = qb::game::SaveCipher::create(config.saveCipherKey, error);
  ASSERT_TRUE(cipher);
  qb::game::SaveStore store(*prefs, *cipher, config.saveEntryKey);
  auto loaded = store.load();
  ASSERT_TRUE(loaded.info);
  const qb::game::SaveInfo& s = *loaded.info;
  EXPECT_EQ(s.giftTa.unLock, 1);
  EXPECT_EQ(s.achvTa.unLock, 1);
  EXPECT_EQ(s.mainTa.Level.get(), 1);
  ASSERT_EQ(s.wqTa.wqList->size(), 2u);
  EXPECT_EQ((*s.wqTa.wqList)[1].id, 2);
  EXPECT_EQ((*s.wqTa.wqList)[1].Level.get(), 1);
  EXPECT_EQ((*s.wqTa.wqList)[1].equip, 1);
  EXPECT_EQ((*s.wqTa.wqList)[0].equip, 0);
  EXPECT_GT(s.giftTa.startTime, 0);  // the free box was opened
  bool claimed = false;
  for (const auto& a : *s.achvTa.list) claimed |= a.id == 7 && a.Level.get() == 1;
  EXPECT_TRUE(claimed);
  EXPECT_GE(s.Money.get(), 0);
  EXPECT_EQ(*prefs->getInt("LanguageType"), 2);

  // The save's own dump reads it without complaint.
  const std::string dump = (fs::path(QB_BINARY_DIR) / "quillbar").string() +
                           " save dump --data-dir " + dir.string() + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(dump.c_str()), 0);
}

}  // namespace
