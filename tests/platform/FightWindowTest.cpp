// The fight's aim in a real window under Xvfb, as a player meets it: the crosshair stays drawn
// through every reload and inside the screen however long the stick is held against an edge,
// no crosshair is left in the city, the bot's --autoplay moves the aim, and a small display
// gets the whole window on it, which a saved game reopens where it was left. The window reports
// what it shows through --trace.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/Processes.h"
#include "support/WindowGame.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qb::test::have;
using qb::test::lastLine;
using qb::test::output;
using qb::test::spawn;
using qb::test::within;

struct Aim {
  float x = 0, y = 0;
  bool shown = false, reloading = false;
};

std::optional<Aim> aimOf(const std::string& line) {
  static const std::regex re(
      R"("crosshair":\[([0-9.-]+),([0-9.-]+)\],"crosshairShown":(true|false),"reloading":(true|false))");
  std::smatch m;
  if (!std::regex_search(line, m, re)) return std::nullopt;
  return Aim{std::stof(m[1]), std::stof(m[2]), m[3] == "true", m[4] == "true"};
}

std::vector<Aim> aims(const fs::path& trace) {
  std::vector<Aim> out;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (auto a = aimOf(line)) out.push_back(*a);
  return out;
}

class FightWindowTest : public qb::test::WindowGameTest {
 protected:
  FightWindowTest() : WindowGameTest("fightwin") {}
  void SetUp() override {
    if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
  }
  void startGame(const std::string& args) {
    const std::string game = std::string(QB_BINARY_DIR) + "/quillbar";
    game_ = spawn("DISPLAY=" + display_ + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec " +
                  game + " --trace " + trace_.string() + " " + args);
    watchGame();
  }
  bool aimShown() {
    const auto a = aimOf(lastLine(trace_));
    return a && a->shown;
  }
  // xwininfo's place of the game's window: x, y, width, height.
  std::vector<int> place(const std::string& win) const {
    const std::string info = output("DISPLAY=" + display_ + " xwininfo -id " + win);
    std::vector<int> out;
    for (const char* name : {"Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"}) {
      std::smatch m;
      out.push_back(std::regex_search(info, m, std::regex(std::string(name) + R"(:\s+(-?\d+))"))
                        ? std::stoi(m[1])
                        : -9999);
    }
    return out;
  }
  bool closeGame() {
    if (game_ <= 0) return true;
    kill(game_, SIGTERM);
    const bool gone = within(20s, [&] { return kill(game_, 0) != 0; });
    if (gone) game_ = -1;
    return gone;
  }
  const fs::path trace_ = dir_.path / "trace.jsonl";
};
}  // namespace

// Up held for four seconds pushes the aim against the top edge (300 px a second from the
// centre) over at least one reload; the crosshair never goes and never leaves the screen.
TEST_F(FightWindowTest, TheCrosshairStaysThroughReloadsAndInsideTheScreen) {
  ASSERT_TRUE(startX());
  startGame("--level 1 --difficulty 1 --quit-after 90");
  ASSERT_TRUE(within(30s, [&] { return aimShown(); })) << lastLine(trace_);
  const std::string win = windowId();
  ASSERT_FALSE(win.empty());
  ASSERT_EQ(std::system(x("windowfocus --sync " + win + " keydown Up").c_str()), 0);
  std::this_thread::sleep_for(4s);
  ASSERT_EQ(std::system(x("keyup Up").c_str()), 0);
  // The first reload comes after 30 shots of a quarter second; watch until one has passed.
  ASSERT_TRUE(within(30s, [&] {
    bool reloaded = false, after = false;
    for (const Aim& a : aims(trace_)) {
      if (a.reloading) reloaded = true;
      if (reloaded && !a.reloading && a.shown) after = true;
    }
    return after;
  }));
  const std::vector<Aim> all = aims(trace_);
  size_t first = 0;
  while (first < all.size() && !all[first].shown) ++first;
  float top = 0;
  int reloadLines = 0;
  for (size_t i = first; i < all.size(); ++i) {
    EXPECT_TRUE(all[i].shown) << "line " << i << " of the fight has no crosshair";
    reloadLines += all[i].reloading ? 1 : 0;
    top = std::max(top, all[i].y);
    EXPECT_GE(all[i].y, 0);
    EXPECT_GE(all[i].x, 0);
    EXPECT_LE(all[i].x, 1280);
  }
  EXPECT_GT(reloadLines, 0);
  // Against the top edge, with all of the 48-pixel crosshair in view.
  EXPECT_GT(top, 680);
  EXPECT_LE(top, 720 - 23);
}

TEST_F(FightWindowTest, AutoplayMovesTheAimInTheWindow) {
  ASSERT_TRUE(startX());
  startGame("--level 1 --difficulty 1 --autoplay --quit-after 90");
  ASSERT_TRUE(within(40s, [&] {
    for (const Aim& a : aims(trace_))
      if (a.shown && (std::abs(a.x - 640) > 40 || std::abs(a.y - 360) > 40)) return true;
    return false;
  })) << lastLine(trace_);
}

// Paused with P and taken back to the city by the pause panel, the game shows no crosshair;
// P again in the city starts nothing.
TEST_F(FightWindowTest, NoCrosshairIsLeftInTheCity) {
  ASSERT_TRUE(startX());
  startGame("--level 1 --difficulty 1 --quit-after 90");
  ASSERT_TRUE(within(30s, [&] { return aimShown(); })) << lastLine(trace_);
  const std::string win = windowId();
  ASSERT_EQ(std::system(x("windowfocus --sync " + win + " key p").c_str()), 0);
  const std::regex city(
      R"re("path":"[^"]*[Pp]ause[^"]*/cityButton","rect":\[(\d+),(\d+),(\d+),(\d+)\],"interactable":true)re");
  std::smatch m;
  std::string line, rect;
  // The panel slides in: click once the button has stood still for a moment.
  ASSERT_TRUE(within(15s, [&] {
    line = lastLine(trace_);
    if (!std::regex_search(line, m, city)) return false;
    const bool still = m[0] == rect;
    rect = m[0];
    std::this_thread::sleep_for(300ms);
    return still;
  })) << lastLine(trace_);
  const int cx = (std::stoi(m[1]) + std::stoi(m[3])) / 2;
  const int cy = 720 - (std::stoi(m[2]) + std::stoi(m[4])) / 2;
  ASSERT_EQ(
      std::system(
          x("mousemove " + std::to_string(cx) + " " + std::to_string(cy) + " click 1").c_str()),
      0);
  ASSERT_TRUE(within(10s, [&] {
    const auto a = aimOf(lastLine(trace_));
    return a && !a->shown && !a->reloading;
  })) << lastLine(trace_);
  ASSERT_EQ(std::system(x("windowfocus --sync " + win + " key p").c_str()), 0);
  std::this_thread::sleep_for(1500ms);
  const auto a = aimOf(lastLine(trace_));
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->shown);
}

// A 960 x 540 display (no window manager) gets a window that fits on it whole, and the HUD is
// laid out inside it: the last skill button's right edge is on the screen.
TEST_F(FightWindowTest, ASmallDisplayShowsTheWholeWindow) {
  if (!have("xwininfo")) GTEST_SKIP() << "xwininfo is needed";
  ASSERT_TRUE(startX("960x540x24"));
  startGame("--level 1 --difficulty 1 --quit-after 60");
  std::string win;
  ASSERT_TRUE(within(30s, [&] { return !(win = windowId()).empty(); }));
  ASSERT_TRUE(within(30s, [&] { return aimShown(); })) << lastLine(trace_);
  const std::vector<int> at = place(win);
  const int x0 = at[0], y0 = at[1], w = at[2], h = at[3];
  EXPECT_GE(x0, 0);
  EXPECT_GE(y0, 0);
  EXPECT_LE(x0 + w, 960);
  EXPECT_LE(y0 + h, 540);
  EXPECT_GE(w, 900);  // shrunk to fit, not to a postage stamp
  std::smatch m;
  const std::string line = lastLine(trace_);
  ASSERT_TRUE(std::regex_search(
      line, m, std::regex(R"("Canvas/skillBar/skill_3","rect":\[(\d+),(\d+),(\d+),(\d+)\])")))
      << line;
  EXPECT_LE(std::stoi(m[3]), w);
}

// A saved game's window comes back where and as large as the player left it.
TEST_F(FightWindowTest, TheWindowComesBackWhereItWasLeft) {
  if (!have("xwininfo")) GTEST_SKIP() << "xwininfo is needed";
  ASSERT_TRUE(startX());
  const std::string data = " --data-dir " + (dir_.path / "data").string() + " --quit-after 60";
  startGame(data);
  std::string win;
  ASSERT_TRUE(within(30s, [&] { return !(win = windowId()).empty(); }));
  ASSERT_TRUE(within(30s, [&] { return fs::exists(trace_) && !lastLine(trace_).empty(); }));
  ASSERT_EQ(std::system(x("windowsize " + win + " 800 450 windowmove " + win + " 120 90").c_str()),
            0);
  ASSERT_TRUE(within(5s, [&] { return place(win) == std::vector<int>{120, 90, 800, 450}; }));
  std::this_thread::sleep_for(500ms);  // as a player lets go of the window before closing it
  ASSERT_TRUE(closeGame());
  fs::remove(trace_);
  startGame(data);
  ASSERT_TRUE(within(30s, [&] { return !(win = windowId()).empty(); }));
  EXPECT_TRUE(within(10s,
                     [&] {
                       return place(win) == std::vector<int>{120, 90, 800, 450};
                     }))
      << place(win)[0] << "," << place(win)[1] << " " << place(win)[2] << "x" << place(win)[3];
}
