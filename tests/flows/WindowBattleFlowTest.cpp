// The loop in a real window under Xvfb, clicked through with xdotool as a player would: the
// start button, difficulty 1-1, the fight, its end (the diagnostics panel's finish action,
// opened with F3), the results and Back to the selection. The window reports what it shows
// through --trace; it plays the saved game of its data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "support/Processes.h"
#include "support/WindowGame.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qb::test::have;
using qb::test::lastLine;
using qb::test::spawn;
using qb::test::within;

constexpr int kWidth = 1280, kHeight = 720;

// The centre of a button in the last trace line, in window coordinates (y down), when it is
// on the screen and clickable.
std::optional<std::pair<int, int>> buttonAt(const fs::path& trace, const std::string& path) {
  const std::string line = lastLine(trace);
  std::smatch m;
  const std::regex re("\"path\":\"" + path +
                      R"(","rect":\[(-?\d+),(-?\d+),(-?\d+),(-?\d+)\],"interactable":true)");
  if (!std::regex_search(line, m, re)) return std::nullopt;
  const int x = (std::stoi(m[1]) + std::stoi(m[3])) / 2,
            y = (std::stoi(m[2]) + std::stoi(m[4])) / 2;
  if (x < 0 || x > kWidth || y < 0 || y > kHeight) return std::nullopt;
  return std::make_pair(x, kHeight - y);
}

class WindowBattleFlow : public qb::test::WindowGameTest {
 protected:
  WindowBattleFlow() : WindowGameTest("e2e-battle") {}
  // Waits until the button stands still on the screen (three equal readings), then clicks its
  // centre; a click the game did not see (the window busy drawing) is tried again.
  bool click(const std::string& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      // Off the screen reads as (-1, -1).
      std::pair<int, int> at{-1, -1};
      int same = 0;
      const bool still = within(30s, [&] {
        const auto now = buttonAt(trace_, path).value_or(std::make_pair(-1, -1));
        same = now.first >= 0 && now == at ? same + 1 : 0;
        at = now;
        return same >= 2;
      });
      if (!still) return false;
      const std::string cmd = "mousemove --window " + window_ + " " + std::to_string(at.first) +
                              " " + std::to_string(at.second) + " click 1";
      if (std::system(x(cmd).c_str()) != 0) return false;
      if (within(3s, [&] { return !lastLine(trace_, "\"click\":\"" + path + "\"").empty(); }))
        return true;
    }
    return false;
  }
  std::string window_;
  fs::path trace_ = dir_ / "trace.jsonl";
};
}  // namespace

TEST_F(WindowBattleFlow, AFightPlaysToItsResultsAndBackToTheSelection) {
  if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
  ASSERT_TRUE(startX()) << "no X server came up";
  const std::string game = std::string(QB_BINARY_DIR) + "/quillbar";
  game_ = spawn("DISPLAY=" + display_ + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy" +
                " QUILLBAR_DATA_DIR=" + dir_.path.string() + " exec " + game + " --trace " +
                trace_.string() + " --quit-after 120");
  ASSERT_GT(game_, 0);
  watchGame();
  ASSERT_TRUE(within(30s, [&] { return !lastLine(trace_).empty(); }));
  ASSERT_TRUE(within(10s, [&] { return !(window_ = windowId()).empty(); }));

  ASSERT_TRUE(click("Canvas/MainUI/start/startButton")) << lastLine(trace_);
  ASSERT_TRUE(click("Canvas/MainUI/selectLevel/levelButton1")) << lastLine(trace_);
  // The fight's HUD slides in with its pause button.
  ASSERT_TRUE(within(10s, [&] {
    return buttonAt(trace_, "Canvas/MainUI/scoreImage/pauseButton").has_value();
  })) << lastLine(trace_);
  ASSERT_EQ(std::system(x("windowfocus --sync " + window_ + " key F3").c_str()), 0);
  ASSERT_TRUE(click("Canvas/DebugUI/finishFight")) << lastLine(trace_);
  ASSERT_TRUE(click("Canvas/slPanel/backButton")) << lastLine(trace_);
  // Back at the selection: its difficulty buttons are in view again, the HUD is gone.
  EXPECT_TRUE(within(10s, [&] {
    return buttonAt(trace_, "Canvas/MainUI/selectLevel/levelButton1").has_value() &&
           !buttonAt(trace_, "Canvas/MainUI/scoreImage/pauseButton").has_value();
  })) << lastLine(trace_);
  // The window plays the saved game of its data folder: the results' payout is stored.
  const fs::path dump = dir_ / "dump.json";
  ASSERT_EQ(std::system((game + " save dump --data-dir " + dir_.path.string() + " >" +
                         dump.string() + " 2>/dev/null")
                            .c_str()),
            0);
  EXPECT_NE(lastLine(dump).find("\"save_lastTime\":"), std::string::npos);
  EXPECT_EQ(lastLine(dump).find("\"save_lastTime\":0,"), std::string::npos) << lastLine(dump);
}

// An endless run opened from the command line, the aiming bot at the gun: the crowd grows
// toward its cap, which the trace reports beside the live count, and the player's save is
// left alone.
TEST_F(WindowBattleFlow, AnEndlessRunPlayedByTheBotGrowsTowardItsCap) {
  if (!have("Xvfb")) GTEST_SKIP() << "Xvfb is needed";
  ASSERT_TRUE(startX()) << "no X server came up";
  const std::string game = std::string(QB_BINARY_DIR) + "/quillbar";
  game_ = spawn("DISPLAY=" + display_ + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy" +
                " QUILLBAR_DATA_DIR=" + dir_.path.string() + " exec " + game +
                " --endless --endless-start 100 --autoplay --fast --trace " + trace_.string() +
                " --quit-after 60");
  ASSERT_GT(game_, 0);
  watchGame();
  const std::regex crowd(R"("monsters":(\d+),"cap":(\d+))");
  int monsters = 0, cap = 0;
  EXPECT_TRUE(within(45s, [&] {
    const std::string line = lastLine(trace_);
    std::smatch m;
    if (std::regex_search(line, m, crowd)) {
      monsters = std::stoi(m[1]);
      cap = std::stoi(m[2]);
    }
    return monsters >= 6;
  })) << lastLine(trace_);
  EXPECT_GE(cap, 80);
  EXPECT_LE(monsters, cap);
  // A demo run, as a chosen level is: closing the window saves nothing into the data folder.
  ASSERT_EQ(kill(game_, SIGTERM), 0);
  ASSERT_TRUE(within(15s, [&] { return kill(game_, 0) != 0; })) << "the window did not close";
  game_ = -1;
  const fs::path dump = dir_ / "dump.json";
  ASSERT_EQ(std::system((game + " save dump --data-dir " + dir_.path.string() + " >" +
                         dump.string() + " 2>/dev/null")
                            .c_str()),
            0);
  EXPECT_NE(lastLine(dump).find("\"save_lastTime\":0,"), std::string::npos) << lastLine(dump);
}
