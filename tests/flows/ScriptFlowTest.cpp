// The documented first-fight script run by the built program on a fresh data folder: city,
// start, selection, the fight played by the bot, the results and back, with the rewards kept.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> run(const std::string& command, const fs::path& out) {
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::vector<json> lines;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

TEST(ScriptFlow, TheFirstFightScriptPlaysTheLoopAndKeepsTheRewards) {
  const fs::path bin = fs::path(QB_BINARY_DIR) / "quillbar";
  if (!fs::exists(bin)) GTEST_SKIP() << "no program built";
  qb::test::TempDir dir("scriptflow");
  const fs::path script = fs::path(QB_SOURCE_DIR) / "docs/scripts/first-fight.jsonl";
  const std::string common = " --data-dir " + dir.path.string() + " --seed 1 2>" +
                             (dir / "err").string() + " >" + (dir / "out").string();
  auto lines = run(bin.string() + " --headless --script " + script.string() + common, dir / "out");
  ASSERT_EQ(lines.size(), 13u);
  for (auto& l : lines) EXPECT_TRUE(l["ok"].get<bool>()) << l.dump();
  EXPECT_EQ(lines[0]["status"], "MianCity");
  EXPECT_EQ(lines[3]["text"], "Sunrise Beach");
  EXPECT_EQ(lines[7]["status"], "GameOver_胜利");
  const int paid = std::stoi(lines[8]["text"].get<std::string>());
  EXPECT_GT(paid, 0);
  EXPECT_EQ(lines[11]["status"], "SelectLevel");
  EXPECT_EQ(lines[11]["money"].get<int>(), lines[0]["money"].get<int>() + paid);

  // The autoplay through the results on the same folder pays into the same saved game.
  auto one = run(
      bin.string() + " --headless --autoplay --level 1 --difficulty 1 --through-results" + common,
      dir / "out");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0]["afterBack"], "SelectLevel");
  const int money = one[0]["rewards"]["money"].get<int>();
  auto dump = run(bin.string() + " save dump" + common, dir / "out");
  ASSERT_EQ(dump.size(), 1u);
  const json& save = dump[0];
  EXPECT_EQ(save["money"].get<int>() ^ save["moneyKey"].get<int>(),
            lines[11]["money"].get<int>() + money);
  ASSERT_TRUE(save["levelInfoList"].is_array());
  EXPECT_EQ(save["levelInfoList"][0]["unLock"], 3);  // two wins of 1-1
}

}  // namespace
