// The command line as a hostile tester types it: the built program with one bad option at a
// time must stop before it plays, saying so in one stderr line that names the option, with
// exit status 2; the good values of the same options still run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/content/Content.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program through the shell, one child per command line, and judges it from outside
// by its exit status, its stdout and its stderr lines. The fixture's temporary folder is the
// child's working directory, so relative names in an option, such as s.png or afile, land there
// and can be checked afterwards. One test walks a table of command lines that must be refused, the
// other runs accepted values at the edges of the same ranges. The highest level id is read from
// the game's content, so the level limits follow the data.
struct Outcome {
  int code = -1;
  std::vector<std::string> err;
  std::string out;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// args goes to the shell unquoted, which is how '' in a case reaches the program as an empty
// argument. Each call overwrites out and err, so an Outcome holds one run only. A child that hangs
// is ended by timeout after 30 seconds with status 124, which is neither the 0 nor the 2 the tests
// want.
Outcome run(const qb::test::TempDir& dir, const std::string& args, bool draws = false) {
  const fs::path out = dir / "out", err = dir / "err";
  // Mesa's driver leaks a few blocks of its own: no leak report for a drawing child.
  const std::string cmd = "cd " + dir.path.string() + " && " +
                          (draws ? "ASAN_OPTIONS=detect_leaks=0 " : "") +
                          "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 30 " +
                          (fs::path(QB_BINARY_DIR) / "quillbar").string() + " " + args + " > " +
                          out.string() + " 2> " + err.string() + " < /dev/null";
  const int status = std::system(cmd.c_str());
  Outcome r;
  // std::system returns a wait status, not the exit status: on Linux an exit with 2 arrives as
  // 512, and WEXITSTATUS turns it back into 2.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = slurp(out);
  std::istringstream lines(slurp(err));
  // A closing newline adds no entry, but a blank line does: "a\n" gives one entry and "a\n\n"
  // gives two, so the one-line check also refuses an extra empty line.
  for (std::string line; std::getline(lines, line);) r.err.push_back(line);
  return r;
}

struct Levels {
  int last = 0;  // the highest normal level id
};

// Content that fails to load, or has no levels, leaves last at 0, which SetUp turns into a
// failure.
Levels contentLevels() {
  std::string error;
  auto content = qb::game::Content::load(qb::game::Content::defaultDir(), error);
  Levels l;
  if (content)
    for (const auto& lv : content->levels) l.last = std::max(l.last, lv.id);
  return l;
}

class OptionCheck : public ::testing::Test {
 protected:
  // A skip or a fatal failure in here keeps the test body from running, so the bodies can rely on
  // the program being there and on levels.last being at least 1.
  void SetUp() override {
    if (!fs::exists(fs::path(QB_BINARY_DIR) / "quillbar")) GTEST_SKIP() << "quillbar is not built";
    levels = contentLevels();
    ASSERT_GT(levels.last, 0);
    // Well-formed JSON with a number as the key, so its case tests the value and not a missing
    // file or broken syntax.
    dir.write("bad.json", "{\"saveCipherKey\": 5}");
    // A plain file: --data-dir afile names something that is no folder, and afile/sub would need a
    // folder inside a file.
    dir.write("afile", "x");
  }
  qb::test::TempDir dir{"options"};
  Levels levels;
};

TEST_F(OptionCheck, EachBadOptionStopsWithOneLineNamingItAndStatusTwo) {
  const std::string fight = "--headless --autoplay --max-seconds 1 ";
  // Already holds a good --width, so the case that appends --width 0 gives the option twice, the
  // bad value last.
  const std::string shot = "--screenshot s.png --width 16 --height 16 ";
  const std::string missing = (dir / "none" / "q.json").string();
  struct Case {
    std::string args, option;
  };
  // Many limits are probed one step outside, with the last good value in the other test: city
  // level 1001 here and 1000 there, endless start 101 and 100, height 8193 and 8192. Other cases
  // pass a good value to a mode that has no use for it, such as --aim 0.5 with --screenshot.
  const std::vector<Case> cases = {
      {fight + "--level 0", "--level"},
      {fight + "--level -3", "--level"},
      {fight + "--level " + std::to_string(levels.last + 1), "--level"},
      {fight + "--level 1.5", "--level"},
      {fight + "--difficulty 0", "--difficulty"},
      {fight + "--difficulty 6", "--difficulty"},
      {fight + "--aim 5", "--aim"},
      {fight + "--aim nan", "--aim"},
      {fight + "--aim -0.1", "--aim"},
      {fight + "--weapon 999", "--weapon"},
      {fight + "--weapon 0", "--weapon"},
      {fight + "--weapon-level 0", "--weapon-level"},
      {fight + "--weapon 1 --weapon-level 41", "--weapon-level"},  // weapon 1 stops at 40
      {fight + "--wall-level -1", "--wall-level"},
      {fight + "--city-level -1", "--city-level"},
      {fight + "--city-level 1001", "--city-level"},
      {fight + "--skill-stock -1", "--skill-stock"},
      {fight + "--skill-stock 1 2 x", "--skill-stock"},
      {fight + "--endless --endless-start 101", "--endless-start"},
      {fight + "--endless --endless-start -1", "--endless-start"},
      {fight + "--endless-start 5", "--endless-start"},  // ignored without --endless
      {fight + "--endless --level 2", "--level"},
      {fight + "--endless --difficulty 3", "--difficulty"},
      {"--headless --autoplay --max-seconds -1", "--max-seconds"},
      {"--headless --autoplay --max-seconds inf", "--max-seconds"},
      {fight + "--seed -1", "--seed"},
      {fight + "--seed 12abc", "--seed"},
      {fight + "--lang Klingon", "--lang"},
      {fight + "--lang ''", "--lang"},
      {fight + "--config " + missing, "--config"},
      {fight + "--config bad.json", "--config"},
      {fight + "--config ''", "--config"},
      {fight + "--data-dir ''", "--data-dir"},
      {fight + "--data-dir afile", "--data-dir"},
      {fight + "--data-dir afile/sub", "--data-dir"},
      {fight + "--bogus", "--bogus"},
      {shot + "--width 0", "--width"},
      {"--screenshot s.png --height 16 --width 15", "--width"},
      {"--screenshot s.png --width 16 --height 8193", "--height"},
      {"--screenshot s.png --height 16 --width 1e3", "--width"},
      {shot + "--seconds -1", "--seconds"},
      {shot + "--seconds nan", "--seconds"},
      {shot + "--lang Klingon", "--lang"},
      {shot + "--config " + missing, "--config"},
      {shot + "--level 0", "--level"},
      {shot + "--weapon 999", "--weapon"},
      {"--screenshot ''", "--screenshot"},
      {"--screenshot none/s.png --width 16 --height 16", "--screenshot"},
      {"--screenshot . --width 16 --height 16", "--screenshot"},
      {"--trace none/t.jsonl", "--trace"},
      {"--quit-after -1", "--quit-after"},
      {"--quit-after nan", "--quit-after"},
      {"--trace ''", "--trace"},
      {"--screenshot s.png --aim 0.5", "--aim"},  // no bot without --headless
      {"--screenshot s.png --through-results", "--through-results"},
      {"--screenshot s.png --endless", "--endless"},  // a window's or a headless run's
      {"--headless --autoplay --max-seconds 1 --quit-after 3", "--quit-after"},
      {shot + "--trace t.jsonl", "--trace"},
      {"--headless --script " + (dir / "none.jsonl").string(), "--script"},
      {"save dump --data-dir d --lang Klingon", "--lang"},
      {"save dump --data-dir d --config " + missing, "--config"},
      {"save decode --key short", "--key"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(dir, c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    // Fatal, because the next check reads err[0]; it also ends the loop, so later cases are not
    // run.
    ASSERT_EQ(r.err.size(), 1u) << c.args << "\n" << ::testing::PrintToString(r.err);
    EXPECT_NE(r.err[0].find(c.option), std::string::npos) << c.args << ": " << r.err[0];
    EXPECT_EQ(r.out, "") << c.args << ": played anyway";
  }
  // Checked once for the whole table, since the cases share one folder: a refusal has to come
  // before the picture or the data folder is created.
  EXPECT_FALSE(fs::exists(dir / "s.png"));
  EXPECT_FALSE(fs::exists(dir / "d"));
}

TEST_F(OptionCheck, GoodValuesAtTheEdgesStillRun) {
  const std::string fight = "--headless --autoplay --max-seconds 0.5 ";
  for (const std::string& args : {
           fight +
               "--level 1 --difficulty 5 --aim 1 --weapon 2 --weapon-level 10 "
               "--wall-level 0 --city-level 1000 --skill-stock 0 1 2 3 --seed 7 "
               "--lang korean --config " +
               (fs::path(QB_SOURCE_DIR) / "config" / "quillbar.json").string(),
           fight + "--level " + std::to_string(levels.last) + " --aim 0",
           fight + "--endless --endless-start 100 --data-dir new/folder",
           std::string("save dump --data-dir d --lang French"),
       }) {
    const Outcome r = run(dir, args);
    EXPECT_EQ(r.code, 0) << args << "\n" << ::testing::PrintToString(r.err);
    EXPECT_NE(r.out, "") << args;
  }
  // Neither new nor new/folder existed before the third command line, so that run had to create
  // both levels.
  EXPECT_TRUE(fs::is_directory(dir / "new" / "folder"));

  // The smallest accepted width with the greatest accepted height. This run really draws, hence
  // the last argument, which turns the leak report off.
  const Outcome shot = run(dir, "--screenshot s.png --width 16 --height 8192 --lang German", true);
  // Only status 1 counts as a machine that cannot render; a refused option gives 2 and still fails
  // the check below.
  if (shot.code == 1) GTEST_SKIP() << "no offscreen rendering";
  EXPECT_EQ(shot.code, 0) << ::testing::PrintToString(shot.err);
  EXPECT_TRUE(fs::exists(dir / "s.png"));
}

}  // namespace
