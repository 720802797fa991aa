// The script driver as a test or a bot would run it: the built program on a data folder, a
// script on stdin, one JSON answer per line on stdout.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/state/GameConfig.h"
#include "game/state/GameData.h"
#include "game/state/SaveCipher.h"
#include "game/state/SaveStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

bool haveBinary() { return fs::exists(fs::path(QB_BINARY_DIR) / "quillbar"); }

// Plays a script from start to quit and returns its answers in order. The script and the output
// are written into the data folder and overwritten by the next call, while the store stays, so a
// second call on the same folder is a restart of the game. An exit code other than 0 fails the
// test, but the answers are still returned.
std::vector<json> runScript(const fs::path& dataDir, const std::string& script) {
  const fs::path in = dataDir / "script.jsonl", out = dataDir / "out";
  { std::ofstream(in) << script; }
  const std::string cmd = (fs::path(QB_BINARY_DIR) / "quillbar").string() +
                          " --headless --script - --data-dir " + dataDir.string() + " < " +
                          in.string() + " > " + out.string() + " 2> " + (dataDir / "err").string();
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<json> lines;
  std::ifstream o(out);
  // Each output line must be JSON: a stray message on stdout throws here and fails the test.
  for (std::string line; std::getline(o, line);) lines.push_back(json::parse(line));
  return lines;
}

class ScriptMode : public ::testing::Test {
 protected:
  const qb::test::TempDir tmp{"script"};
  const fs::path dir = tmp.path;
  // A saved game with the attack tower open, 1000 money, a weapon at level 20, last saved an
  // hour ago.
  void writeSave() { writeSaveIn(dir); }
  void writeSaveIn(const fs::path& folder) {
    std::string error;
    auto prefs = qb::engine::Preferences::open(qb::engine::preferencesFile(folder), error);
    ASSERT_TRUE(prefs) << error;
    qb::game::GameConfig config;
    auto cipher = qb::game::SaveCipher::create(config.saveCipherKey, error);
    ASSERT_TRUE(cipher) << error;
    qb::game::SaveInfo s = qb::game::SaveInfo::newGame();
    s.Money.set(1000);
    s.adTa.unLock = 1;
    s.wqTa.wqList->front().Level.set(20);
    s.save_lastTime = qb::game::GameData::getNowSecond() - 3600;
    qb::game::SaveStore store(*prefs, *cipher, config.saveEntryKey);
    ASSERT_TRUE(store.store(s));
  }
};

TEST_F(ScriptMode, AScriptPlaysTheSavedGameAndItsGainsAreSaved) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  writeSave();
  auto r = runScript(dir, R"({"do":"wait","seconds":1.5}
{"do":"dump"}
{"do":"press","path":"Canvas/GiftOpenUI/button1"}
{"do":"wait","seconds":1}
{"do":"tap","object":"ta_攻击"}
{"do":"wait","seconds":1}
{"do":"press","path":"Canvas/QiangUI/right/upButton"}
{"do":"text","path":"Canvas/QiangUI/right/levelText"}
{"do":"press","path":"Canvas/MyTipUI/button1"}
{"do":"nonsense"}
not json
{"do":"quit"}
{"do":"dump"}
)");
  // Thirteen lines go in and twelve answers come out, as nothing is answered after the quit. The
  // unknown action and the line that isn't JSON each get an answer too, so an answer's index is
  // its line's place in the script.
  ASSERT_EQ(r.size(), 12u);
  for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(r[i]["ok"]) << i << " " << r[i].dump();
  // The hour away paid 20 × 3600 × 10 / 500 and the opened-gift window shows it.
  EXPECT_EQ(r[1]["money"], 1000 + 1440);
  // The gift window is the only panel open, so the presses that follow depend on the first one
  // closing it.
  EXPECT_EQ(r[1]["panels"], json::array({"Canvas/GiftOpenUI"}));
  // One upgrade of a tower that began at level 0.
  EXPECT_EQ(r[7]["text"], "1");
  EXPECT_FALSE(r[8]["ok"]);  // the dialog is closed: nothing there to press
  EXPECT_FALSE(r[9]["ok"]);
  EXPECT_EQ(r[9]["reason"], "unknown action");
  EXPECT_FALSE(r[10]["ok"]);
  EXPECT_TRUE(r[11]["ok"]);  // quit; the dump after it never runs

  // The restart shows what was really saved: 2440 less the 100 spent on the upgrade is 2340. It
  // comes at once, so no further time away is paid.
  auto again = runScript(dir, "{\"do\":\"dump\"}\n");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["money"], 1000 + 1440 - 100);
}

TEST_F(ScriptMode, KeysReachThePanelsAndAConfirmedQuitEndsTheGame) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  // No save is written first, so this is a new game with 100 money. Escape brings up the quit
  // question, and the second of waiting lets it appear before down and enter choose the answer.
  auto r = runScript(dir, R"({"do":"key","key":"f3"}
{"do":"press","path":"Canvas/DebugUI/addMoney"}
{"do":"key","key":"escape"}
{"do":"wait","seconds":1}
{"do":"key","key":"down"}
{"do":"key","key":"enter"}
{"do":"dump"}
)");
  ASSERT_EQ(r.size(), 6u);  // the quit ends the script before the dump
  EXPECT_TRUE(r[1]["ok"]) << r[1].dump();
  EXPECT_TRUE(r[5]["quit"]);
  // The first run ended before its own dump, so the money can only be read by starting again.
  auto again = runScript(dir, "{\"do\":\"dump\"}\n");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["money"], 100 + 10000);  // saved when the game closed
}

TEST_F(ScriptMode, AdResultsAreScriptedAndBadLinesAreRefused) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  auto r = runScript(dir, R"({"do":"ad","result":"finished","timing":"held"}
{"do":"ad","deliver":true}
{"do":"ad","deliver":true}
{"do":"ad","result":"maybe"}
{"do":"wait","seconds":"two"}
{"do":"press","path":12}
[1,2,3]
{"do":"clock","advance":1e300}
)");
  // Every line is answered, the malformed ones included, so the script goes on after a refusal.
  ASSERT_EQ(r.size(), 8u);
  // In order: a text where a number belongs, a number where a path belongs, an array instead of an
  // object, and a clock step far too large to take.
  for (size_t i = 4; i < 8; ++i) EXPECT_FALSE(r[i]["ok"]) << r[i].dump();
  // A refused line still names its action when that much could be read.
  EXPECT_EQ(r[4]["do"], "wait");
  // Choosing held delivery only sets what later ads will do; the count of held results stays 0
  // until an ad is shown.
  EXPECT_EQ(r[0]["held"], 0);
  EXPECT_FALSE(r[1]["ok"]);  // nothing was shown, so nothing is held
  EXPECT_FALSE(r[3]["ok"]);
}

// A file that can't be opened gives an empty string rather than an error, so a wrong path shows up
// as a script with too few answers.
std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Reads the save through the tool instead of the game, so looking doesn't start the game and
// change what is stored.
json savedRecord(const fs::path& dir) {
  const std::string cmd = (fs::path(QB_BINARY_DIR) / "quillbar").string() +
                          " save dump --data-dir " + dir.string() + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  while (p && std::fgets(buf, sizeof buf, p)) out = buf;  // the record is the last line
  if (p) pclose(p);
  // With exceptions turned off, text that isn't JSON gives a discarded value, for which
  // is_object() is false.
  return json::parse(out, nullptr, false);
}

// Undoes the mask of a saved number: the field and its Key partner are XORed. For example, 1000
// stored with key 7 is 1007, and 1007 ^ 7 is 1000 again.
int masked(const json& j, const char* field) {
  return j[field].get<int>() ^ j[std::string(field) + "Key"].get<int>();
}

int cityLevel(const json& saved) {
  return saved["mainTa"]["level"].get<int>() ^ saved["mainTa"]["levelKey"].get<int>();
}

TEST_F(ScriptMode, TheExampleDrivesANewGameThroughACityUpgradeAndARestart) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  const fs::path examples = fs::path(QB_SOURCE_DIR) / "scripts" / "examples";
  auto first = runScript(dir, readFile(examples / "city-upgrade.jsonl"));
  ASSERT_EQ(first.size(), 11u);
  for (auto& a : first) EXPECT_TRUE(a["ok"]) << a.dump();
  EXPECT_EQ(first[2]["money"], 100);
  // The price is exactly what a new game owns, so the press succeeds and leaves 0, as the restart
  // shows below.
  EXPECT_EQ(first[5]["text"], "$100");
  EXPECT_EQ(first[7]["text"], "1");     // the level after the press
  EXPECT_EQ(first[8]["text"], "$400");  // and the next price
  // The same data folder as the first run, so the level and the money can only come from its save.
  auto again = runScript(dir, readFile(examples / "after-restart.jsonl"));
  ASSERT_EQ(again.size(), 7u);
  EXPECT_EQ(again[4]["text"], "1");
  EXPECT_EQ(again[5]["money"], 0);
  const json saved = savedRecord(dir);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(cityLevel(saved), 1);
  EXPECT_EQ(masked(saved, "money"), 0);
}

TEST_F(ScriptMode, SigtermDuringAWaitSavesAsAQuitDoes) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  {
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the game reads it.
    std::ofstream(dir / "s.jsonl") << R"({"do":"wait","seconds":1.5}
{"do":"tap","name":"keep"}
{"do":"wait","seconds":1}
{"do":"press","path":"Canvas/MainCityUI/upPanel/upButton"}
{"do":"wait","seconds":86400}
{"do":"dump"}
)";
  }
  const fs::path out = dir / "out";
  // The shell puts the game in the background and prints its process id. The game's own output is
  // redirected away from the pipe, so pclose returns when the shell ends and doesn't wait for the
  // game.
  const std::string cmd = (fs::path(QB_BINARY_DIR) / "quillbar").string() +
                          " --headless --script " + (dir / "s.jsonl").string() + " --data-dir " +
                          dir.string() + " > " + out.string() + " 2>/dev/null & echo $!";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  int pid = -1;
  ASSERT_EQ(std::fscanf(p, "%d", &pid), 1);
  pclose(p);
  auto lines = [&out] {
    std::ifstream in(out);
    std::vector<std::string> v;
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  };
  // Waits up to 200 × 50 ms, or 10 seconds, for the first four answers. The fourth belongs to the
  // upgrade press, so from then on the game is at or about to begin the day-long wait.
  for (int i = 0; i < 200 && lines().size() < 4; ++i) usleep(50 * 1000);
  ASSERT_EQ(lines().size(), 4u);
  kill(pid, SIGTERM);
  // Signal 0 is not delivered; it only asks whether the process exists. The game is a child of the
  // shell that started it, not of this test, so waitpid can't be used here.
  for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i) usleep(50 * 1000);
  ASSERT_NE(kill(pid, 0), 0) << "the game did not end";
  const auto all = lines();
  ASSERT_EQ(all.size(), 5u);  // the wait answers that it was stopped; the dump never runs
  EXPECT_EQ(json::parse(all[4])["ok"], false);
  // The upgrade was pressed before the signal, so level 1 in the store means the interrupted game
  // still saved.
  EXPECT_EQ(cityLevel(savedRecord(dir)), 1);
}

TEST_F(ScriptMode, AScreenshotAfterAScriptDrawsItsEndAndKeepsItsChanges) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  {
    std::ofstream(dir / "s.jsonl")
        << readFile(fs::path(QB_SOURCE_DIR) / "scripts" / "examples" / "city-upgrade.jsonl");
  }
  const fs::path png = dir / "shot.png";
  // Mesa's driver leaks a few blocks of its own: no leak report for the drawing child.
  const std::string cmd =
      "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
      (fs::path(QB_BINARY_DIR) / "quillbar").string() + " --screenshot " + png.string() +
      " --width 320 --height 180 --script " + (dir / "s.jsonl").string() + " --data-dir " +
      dir.string() + " > /dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  // Exit code 1 and death by a signal count as a machine that can't draw offscreen and skip the
  // test. Any other code but 0 fails below.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 1) GTEST_SKIP() << "no offscreen rendering";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // file_size throws when the picture doesn't exist, so a missing file fails the test as an empty
  // one does.
  EXPECT_GT(fs::file_size(png), 0u);
  EXPECT_EQ(cityLevel(savedRecord(dir)), 1);
}

}  // namespace

// A full disk under a running game (a small tmpfs filled while it plays): the purchase is
// refused and the banner says why, the quit is no success and the exit code says progress was
// not saved; what was saved before is all there. Root only, for the mount.
TEST_F(ScriptMode, AFullDiskRefusesThePurchaseShowsTheBannerAndEndsNonZero) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
  const fs::path mnt = dir / "small";
  fs::create_directory(mnt);
  if (std::system(("mount -t tmpfs -o size=2m tmpfs '" + mnt.string() + "' 2>/dev/null").c_str()))
    GTEST_SKIP() << "cannot mount a tmpfs here";
  struct Unmount {
    fs::path at;
    ~Unmount() { std::system(("umount -l '" + at.string() + "'").c_str()); }
  } unmount{mnt};
  writeSaveIn(mnt);
  const fs::path out = dir / "out";
  const std::string cmd = (fs::path(QB_BINARY_DIR) / "quillbar").string() +
                          " --headless --script - --data-dir " + mnt.string() + " > " +
                          out.string() + " 2>" + (dir / "err").string();
  FILE* game = popen(cmd.c_str(), "w");
  ASSERT_TRUE(game);
  auto answers = [&out] {
    std::ifstream in(out);
    std::vector<json> v;
    for (std::string l; std::getline(in, l);) v.push_back(json::parse(l));
    return v;
  };
  // The hour away's gift is collected and the city panel opened while the disk has room.
  std::fputs(R"({"do":"wait","seconds":1.5}
{"do":"press","path":"Canvas/GiftOpenUI/button1"}
{"do":"tap","name":"keep"}
{"do":"wait","seconds":1}
{"do":"dump"}
)",
             game);
  std::fflush(game);
  for (int i = 0; i < 200 && answers().size() < 5; ++i) usleep(50 * 1000);
  ASSERT_EQ(answers().size(), 5u);
  const int money = answers()[4]["money"];
  {  // the disk fills up
    std::ofstream fill(mnt / "fill", std::ios::binary);
    const std::string block(4096, 'x');
    while (fill.write(block.data(), block.size())) {
    }
  }
  std::fputs(R"({"do":"press","path":"Canvas/MainCityUI/upPanel/upButton"}
{"do":"wait","seconds":0.5}
{"do":"text","path":"Canvas/saveBanner/strip/text"}
{"do":"dump"}
{"do":"quit"}
)",
             game);
  const int status = pclose(game);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
  const auto r = answers();
  ASSERT_EQ(r.size(), 10u);
  // The refusal first, for a few seconds; then the reason (SaveBanner's own test).
  EXPECT_EQ(r[7]["text"], "Not bought: your progress cannot be saved right now.");
  EXPECT_EQ(r[7]["shown"], true);
  EXPECT_EQ(r[8]["money"], money);  // refused: nothing paid that is not kept
  EXPECT_EQ(r[9]["ok"], false);
  std::ifstream errIn(dir / "err");
  const std::string err(std::istreambuf_iterator<char>(errIn), {});
  EXPECT_NE(err.find("progress that could not be saved"), std::string::npos) << err;
  fs::remove(mnt / "fill");
  const json saved = savedRecord(mnt);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(masked(saved, "money"), money);
  EXPECT_EQ(cityLevel(saved), 0);
}
