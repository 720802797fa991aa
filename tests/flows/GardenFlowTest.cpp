// The garden as a player goes through it, by the script driver on the built program: unlock a
// kind, buy a slot, sow, wait out the growth time, harvest, sow again, restart; the saved game
// then holds the reward, the plant and its plot.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/state/GameConfig.h"
#include "game/state/GameData.h"
#include "game/state/SaveCipher.h"
#include "game/state/SaveStore.h"
#include "support/TempDir.h"

namespace qb::game {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

class GardenFlow : public ::testing::Test {
 protected:
  std::unique_ptr<engine::Preferences> prefs() {
    std::string error;
    auto p = engine::Preferences::open(engine::preferencesFile(dir), error);
    EXPECT_TRUE(p) << error;
    return p;
  }
  template <class F>
  void withStore(F f) {
    auto p = prefs();
    std::string error;
    GameConfig config;
    auto cipher = SaveCipher::create(config.saveCipherKey, error);
    ASSERT_TRUE(p && cipher) << error;
    SaveStore store(*p, *cipher, config.saveEntryKey);
    f(store);
  }
  std::vector<json> run(const std::string& script) {
    const fs::path in = dir / "script.jsonl", out = dir / "out";
    std::ofstream(in) << script;
    const std::string cmd = (fs::path(QB_BINARY_DIR) / "quillbar").string() +
                            " --headless --script " + in.string() + " --data-dir " + dir.string() +
                            " > " + out.string() + " 2> " + (dir / "err").string();
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<json> lines;
    std::ifstream o(out);
    for (std::string line; std::getline(o, line);) lines.push_back(json::parse(line));
    return lines;
  }
  static std::string script(const char* file) {
    std::ifstream in(fs::path(QB_SOURCE_DIR) / "docs/garden" / file);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  const test::TempDir tmp{"qb_garden"};
  const fs::path& dir = tmp.path;
};

TEST_F(GardenFlow, SowHarvestAndRestartKeepTheRewardAndThePlots) {
  if (!fs::exists(fs::path(QB_BINARY_DIR) / "quillbar")) GTEST_SKIP() << "quillbar is not built";
  withStore([](SaveStore& store) {
    SaveInfo s = SaveInfo::newGame();
    s.plantTa.unLock = 1;  // the tower is built
    ASSERT_TRUE(store.store(s));
  });
  const std::vector<json> first = run(script("flow.jsonl"));
  ASSERT_FALSE(first.empty());
  for (const json& line : first) EXPECT_TRUE(line.value("ok", false)) << line.dump();
  const std::vector<json> again = run(script("restart.jsonl"));
  ASSERT_FALSE(again.empty());
  for (const json& line : again) EXPECT_TRUE(line.value("ok", false)) << line.dump();
  // After the restart the list shows the second clover with its time.
  const json& time = again[again.size() - 2];
  EXPECT_EQ(time.value("text", ""), "00:10:05") << time.dump();

  withStore([](SaveStore& store) {
    SaveStore::Loaded loaded = store.load();
    ASSERT_TRUE(loaded.info);
    const SaveInfo& s = *loaded.info;
    // 100 coins - 50 (a clover) + the harvest - 50 (another) + 5 (offline reward, restart).
    const int harvest = s.Money.get() - 5;
    EXPECT_GE(harvest, 200);
    EXPECT_LE(harvest, 399);
    EXPECT_EQ(s.plantTa.MaxCount.get(), 1);
    ASSERT_TRUE(s.plantTa.list);
    ASSERT_EQ(s.plantTa.list->size(), 1u);
    EXPECT_EQ(s.plantTa.list->front().id, 4);
    ASSERT_TRUE(s.shopLock);
    EXPECT_EQ((*s.shopLock)[4], 1);
    ASSERT_TRUE(s.plantPosRelId);
    EXPECT_EQ(s.plantPosRelId->size(), 8u);
    EXPECT_EQ((*s.plantPosRelId)[0], 4);
    EXPECT_EQ(std::count(s.plantPosRelId->begin(), s.plantPosRelId->end(), -1), 7);
  });
}

}  // namespace
}  // namespace qb::game
