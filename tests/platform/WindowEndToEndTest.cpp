// The game in a real window under Xvfb, driven by xdotool as a player would: an arrow key and
// a mouse drag on the joystick move the crosshair, and a click reaches a skill button; in the
// city a click on the castle keep and on the upgrade button buys a city level that a closed and
// restarted window still has. The window reports what it shows through --trace.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "engine/storage/Preferences.h"
#include "game/content/Content.h"
#include "game/state/GameConfig.h"
#include "game/state/SaveCipher.h"
#include "game/state/SaveStore.h"
#include "support/Processes.h"
#include "support/WindowGame.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qb::test::have;
using qb::test::lastLine;
using qb::test::spawn;
using qb::test::within;

template <class... A>
std::string sprintf(const char* f, A... a) {
  char buf[512];
  std::snprintf(buf, sizeof buf, f, a...);
  return buf;
}

std::optional<float> crosshairX(const std::string& line) {
  std::smatch m;
  if (!std::regex_search(
          line, m, std::regex(R"("crosshair":\[([0-9.]+),([0-9.]+)\],"crosshairShown":true)")))
    return std::nullopt;
  return std::stof(m[1]);
}

class WindowEndToEndTest : public qb::test::WindowGameTest {
 protected:
  WindowEndToEndTest() : WindowGameTest("e2e") {}
  void startGame(const std::string& args) {
    const std::string game = std::string(QB_BINARY_DIR) + "/quillbar";
    game_ = spawn("DISPLAY=" + display_ + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec " +
                  game + " " + args);
    watchGame();
  }
  // Ends the game as the desktop does (SDL turns SIGTERM into a close) and waits for it.
  bool closeGame() {
    if (game_ <= 0) return true;
    kill(game_, SIGTERM);
    const bool gone = within(20s, [&] { return kill(game_, 0) != 0; });
    if (gone) game_ = -1;
    return gone;
  }
  void click(int px, int py) const {
    ASSERT_EQ(std::system(x(sprintf("mousemove %d %d click 1", px, 720 - py)).c_str()), 0);
  }
};

// The save of a data folder as `save dump` prints it; null when it does not read.
nlohmann::json savedGame(const fs::path& dir) {
  return nlohmann::json::parse(
      qb::test::output(std::string(QB_BINARY_DIR) + "/quillbar save dump --data-dir " +
                       dir.string() + " 2>/dev/null"),
      nullptr, false);
}

// The city level in the save of a data folder.
std::optional<int> savedCityLevel(const fs::path& dir) {
  const auto j = savedGame(dir);
  if (!j.is_object() || !j.contains("mainTa")) return std::nullopt;
  return j["mainTa"]["level"].get<int>() ^ j["mainTa"]["levelKey"].get<int>();
}
}  // namespace

TEST_F(WindowEndToEndTest, ACityUpgradeBoughtByClicksOutlivesAClosedWindow) {
  if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
  ASSERT_TRUE(startX());
  const fs::path dir = dir_.path, trace = dir / "trace.jsonl";
  startGame("--data-dir " + dir.string() + " --trace " + trace.string() + " --quit-after 90");
  ASSERT_GT(game_, 0);

  // The castle keep of a new game stands; a click on it opens the city panel.
  std::smatch m;
  std::string line;
  ASSERT_TRUE(within(30s, [&] {
    line = lastLine(trace);
    return std::regex_search(line, m, std::regex(R"("name":"keep","at":\[(\d+),(\d+)\])"));
  })) << lastLine(trace);
  click(std::stoi(m[1]), std::stoi(m[2]));
  const std::regex up(
      R"("path":"Canvas/MainCityUI/upPanel/upButton","rect":\[(\d+),(\d+),(\d+),(\d+)\],"interactable":true)");
  // The panel slides in: click once the button has stood still for a moment.
  std::string rect;
  ASSERT_TRUE(within(15s, [&] {
    line = lastLine(trace);
    if (!std::regex_search(line, m, up)) return false;
    const std::string now = m[0];
    const bool still = now == rect;
    rect = now;
    std::this_thread::sleep_for(300ms);
    return still;
  })) << lastLine(trace);
  click((std::stoi(m[1]) + std::stoi(m[3])) / 2, (std::stoi(m[2]) + std::stoi(m[4])) / 2);
  ASSERT_TRUE(within(5s, [&] { return lastLine(trace).find("\"money\":0,") != std::string::npos; }))
      << lastLine(trace);
  ASSERT_TRUE(closeGame());
  EXPECT_EQ(savedCityLevel(dir), 1);

  // Started again over the same folder, the window plays that game (a new one would have
  // saved level 0 and 100 money on its close).
  fs::remove(trace);
  startGame("--data-dir " + dir.string() + " --trace " + trace.string() + " --quit-after 90");
  ASSERT_TRUE(within(30s, [&] {
    return lastLine(trace).find("\"money\":0,") != std::string::npos;
  })) << lastLine(trace);
  ASSERT_TRUE(closeGame());
  EXPECT_EQ(savedCityLevel(dir), 1);
}

// Through the shop by clicks: a player with 800 money more than the second weapon's price buys
// it from the shop tower's panel and equips it; the closed window leaves both in the save.
TEST_F(WindowEndToEndTest, AWeaponBoughtAndEquippedInTheShopIsSaved) {
  if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
  const fs::path dir = dir_.path, trace = dir / "trace.jsonl";
  int price = 0;
  {
    std::string error;
    auto content = qb::game::Content::load(std::string(QB_SOURCE_DIR) + "/assets/content", error);
    ASSERT_TRUE(content) << error;
    for (const auto& w : content->weapons)
      if (w.id == 2) price = w.money;
    ASSERT_GT(price, 0);
  }
  {
    qb::game::GameConfig config;
    std::string error;
    auto cipher = qb::game::SaveCipher::create(config.saveCipherKey, error);
    ASSERT_TRUE(cipher) << error;
    auto prefs = qb::engine::Preferences::open(qb::engine::preferencesFile(dir), error);
    ASSERT_TRUE(prefs) << error;
    qb::game::SaveInfo s = qb::game::SaveInfo::newGame();
    s.Money.set(price + 800);
    ASSERT_TRUE(qb::game::SaveStore(*prefs, *cipher, config.saveEntryKey).store(s));
  }
  ASSERT_TRUE(startX());
  startGame("--data-dir " + dir.string() + " --trace " + trace.string() + " --quit-after 90");
  ASSERT_GT(game_, 0);
  std::smatch m;
  std::string line;
  ASSERT_TRUE(within(30s, [&] {
    line = lastLine(trace);
    return std::regex_search(line, m, std::regex(R"("name":"ta_商店","at":\[(\d+),(\d+)\])"));
  })) << lastLine(trace);
  click(std::stoi(m[1]), std::stoi(m[2]));
  // Clicks a button once it has stood still for a moment (panels slide in).
  auto press = [&](const std::string& path) {
    const std::regex at("\"path\":\"" + path +
                        R"(","rect":\[(\d+),(\d+),(\d+),(\d+)\],"interactable":true)");
    std::string rect;
    const bool found = within(15s, [&] {
      line = lastLine(trace);
      if (!std::regex_search(line, m, at)) return false;
      const std::string now = m[0];
      const bool still = now == rect;
      rect = now;
      std::this_thread::sleep_for(300ms);
      return still;
    });
    if (found)
      click((std::stoi(m[1]) + std::stoi(m[3])) / 2, (std::stoi(m[2]) + std::stoi(m[4])) / 2);
    return found;
  };
  const std::string cell = "Canvas/ShopUI/WqPanel/Scroll View/Content/wq2/";
  ASSERT_TRUE(press(cell + "upButton")) << lastLine(trace);
  ASSERT_TRUE(within(5s, [&] {
    return lastLine(trace).find("\"money\":800,") != std::string::npos;
  })) << lastLine(trace);
  ASSERT_TRUE(press(cell + "equipButton")) << lastLine(trace);
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(closeGame());

  const nlohmann::json saved = savedGame(dir);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["money"].get<int>() ^ saved["moneyKey"].get<int>(), 800);
  int equipped = 0;
  bool owned = false;
  for (const auto& w : saved["wqTa"]["wqList"]) {
    if (w["id"] == 2) owned = true;
    if (w["equip"] == 1) equipped = w["id"].get<int>();
  }
  EXPECT_TRUE(owned);
  EXPECT_EQ(equipped, 2);
}

TEST_F(WindowEndToEndTest, LosingTheFocusSavesAndAHiddenWindowStillEndsOnSigterm) {
  if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
  ASSERT_TRUE(startX());
  const fs::path log = dir_ / "log.txt";
  const std::string game = std::string(QB_BINARY_DIR) + "/quillbar";
  // The game's own redirection, inside the shell that spawn() redirects to nowhere.
  game_ = spawn(
      "DISPLAY=" + display_ + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec sh -c 'exec " +
      game + " --data-dir " + dir_.path.string() + " --quit-after 90 > " + log.string() + " 2>&1'");
  ASSERT_GT(game_, 0);
  std::string window;
  ASSERT_TRUE(within(60s, [&] { return !(window = windowId()).empty(); }));
  // A loaded machine may still be starting the game: focus and hide it once its loop runs.
  ASSERT_TRUE(within(30s, [&] { return !lastLine(log, "start: first frame").empty(); }));
  ASSERT_EQ(std::system(x("windowfocus --sync " + window).c_str()), 0);
  ASSERT_EQ(std::system(x("windowunmap --sync " + window).c_str()), 0);
  EXPECT_TRUE(within(30s, [&] {
    return lastLine(log, "saving the game: focus lost").find("focus lost") != std::string::npos;
  }));
  // Hidden, the loop only waits for events: SIGTERM must still end it, saving.
  ASSERT_TRUE(closeGame());
  EXPECT_FALSE(lastLine(log, "saving the game: window closed").empty());
}

TEST_F(WindowEndToEndTest, KeysAndMouseMoveTheCrosshairAndAClickReachesAButton) {
  if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
  ASSERT_TRUE(startX());

  const fs::path trace = dir_ / "trace.jsonl";
  const std::string game = std::string(QB_BINARY_DIR) + "/quillbar";
  game_ = spawn("DISPLAY=" + display_ + " SDL_VIDEODRIVER=x11" +
                " SDL_AUDIODRIVER=dummy QUILLBAR_DATA_DIR=" + dir_.path.string() + " exec " + game +
                " --level 1 --difficulty 1 --skill-stock 3 --trace " + trace.string() +
                " --quit-after 90");
  ASSERT_GT(game_, 0);
  watchGame();
  // The weapon rises and the crosshair shows.
  ASSERT_TRUE(within(30s, [&] { return crosshairX(lastLine(trace)).has_value(); }))
      << lastLine(trace);
  std::string window;
  ASSERT_TRUE(within(30s, [&] { return !(window = windowId()).empty(); }));

  // An arrow key held for half a second slides the crosshair right.
  const float x0 = *crosshairX(lastLine(trace));
  ASSERT_EQ(std::system(
                x("windowfocus --sync " + window + " keydown Right sleep 0.5 keyup Right").c_str()),
            0);
  EXPECT_TRUE(within(5s, [&] {
    auto xNow = crosshairX(lastLine(trace));
    return xNow && *xNow > x0 + 60;
  })) << lastLine(trace);

  // Dragging the on-screen joystick to the left with the mouse slides it back.
  std::smatch m;
  const std::string withStick = lastLine(trace, "\"joystick\"");
  ASSERT_TRUE(
      std::regex_search(withStick, m, std::regex(R"("joystick":\[(\d+),(\d+),(\d+),(\d+)\])")));
  const int cx = (std::stoi(m[1]) + std::stoi(m[3])) / 2,
            cy = 720 - (std::stoi(m[2]) + std::stoi(m[4])) / 2;
  const float x1 = *crosshairX(lastLine(trace));
  ASSERT_EQ(std::system(x(sprintf("mousemove --window %s %d %d mousedown 1 mousemove --window %s "
                                  "%d %d sleep 0.6 mouseup 1",
                                  window.c_str(), cx, cy, window.c_str(), cx - 90, cy))
                            .c_str()),
            0);
  EXPECT_TRUE(within(5s, [&] {
    auto xNow = crosshairX(lastLine(trace));
    return xNow && *xNow < x1 - 40;
  })) << lastLine(trace);

  // Once the skill button is ready, a click on it runs its handler.
  // The match points into the line it was found in, so keep that line alive.
  std::smatch b;
  std::string line;
  const std::regex skill(
      R"("path":"Canvas/skillBar/skill_0","rect":\[(\d+),(\d+),(\d+),(\d+)\],"interactable":true)");
  ASSERT_TRUE(within(45s, [&] {
    line = lastLine(trace);
    return std::regex_search(line, b, skill);
  })) << lastLine(trace);
  const int bx = (std::stoi(b[1]) + std::stoi(b[3])) / 2,
            by = 720 - (std::stoi(b[2]) + std::stoi(b[4])) / 2;
  ASSERT_EQ(std::system(
                x(sprintf("mousemove --window %s %d %d click 1", window.c_str(), bx, by)).c_str()),
            0);
  EXPECT_TRUE(within(
      5s, [&] { return !lastLine(trace, "\"click\":\"Canvas/skillBar/skill_0\"").empty(); }));
}

// Every tower of a city with all of them built, clicked where its name tag stands, opens its
// panel (its close button comes on the window and stands still); that button puts it away
// before the next.
TEST_F(WindowEndToEndTest, EachTowerOpensFromAClickOnItsNameTag) {
  if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
  const fs::path dir = dir_.path, trace = dir / "trace.jsonl";
  {
    qb::game::GameConfig config;
    std::string error;
    auto cipher = qb::game::SaveCipher::create(config.saveCipherKey, error);
    ASSERT_TRUE(cipher) << error;
    auto prefs = qb::engine::Preferences::open(qb::engine::preferencesFile(dir), error);
    ASSERT_TRUE(prefs) << error;
    qb::game::SaveInfo s = qb::game::SaveInfo::newGame();
    s.giftTa.unLock = s.achvTa.unLock = s.adTa.unLock = s.monsterTa.unLock = s.plantTa.unLock = 1;
    s.guide = -1;  // no first-time guide over the city
    ASSERT_TRUE(qb::game::SaveStore(*prefs, *cipher, config.saveEntryKey).store(s));
  }
  ASSERT_TRUE(startX());
  startGame("--data-dir " + dir.string() + " --trace " + trace.string() + " --quit-after 120");
  ASSERT_GT(game_, 0);
  std::smatch m;
  std::string line;
  // The centre of a button in the trace's latest line, once it is there (a tag sways a little
  // with the camera, so it is taken where it stands now).
  auto centre = [&](const std::string& path, bool still) -> std::optional<std::pair<int, int>> {
    const std::regex at("\"path\":\"" + path +
                        R"(","rect":\[(\d+),(\d+),(\d+),(\d+)\],"interactable":true)");
    std::string rect;
    const bool found = within(15s, [&] {
      line = lastLine(trace);
      if (!std::regex_search(line, m, at)) return false;
      // On the window: a panel waits below it, its buttons listed, until it slides in.
      if (std::stoi(m[2]) < 0 || std::stoi(m[4]) > 720) return false;
      const std::string now = m[0];
      const bool same = now == rect;
      rect = now;
      if (!still) return true;
      std::this_thread::sleep_for(300ms);
      return same;
    });
    if (!found) return std::nullopt;
    return std::pair{(std::stoi(m[1]) + std::stoi(m[3])) / 2,
                     (std::stoi(m[2]) + std::stoi(m[4])) / 2};
  };
  const std::pair<const char*, const char*> towers[] = {
      {"keep", "MainCityUI"}, {"ta_商店", "ShopUI"},  {"ta_攻击", "QiangUI"}, {"ta_礼物", "GiftUI"},
      {"ta_成就", "AchvUI"},  {"ta_饲养", "WuJinUI"}, {"ta_种植", "PlantUI"}};
  for (const auto& [tower, panel] : towers) {
    SCOPED_TRACE(tower);
    const auto tag = centre(std::string("Canvas/towerTags/tag_") + tower, false);
    ASSERT_TRUE(tag) << lastLine(trace);
    click(tag->first, tag->second);
    const auto close = centre(std::string("Canvas/") + panel + "/up/CloseButton", true);
    ASSERT_TRUE(close) << lastLine(trace);
    click(close->first, close->second);
    std::this_thread::sleep_for(1200ms);
  }
  ASSERT_TRUE(closeGame());
}
