// `--headless --script FILE`: the saved game of the data folder played by a script of JSON
// lines (see game/automation/ScriptDriver.h), one JSON answer per line on stdout; "-" reads the
// script from stdin. The game is saved when the script quits or ends, or on SIGTERM. With
// --screenshot the screenshot mode plays the script and renders its end. --level N
// --difficulty D starts the saved player in that fight instead of the city.
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "app/GameStart.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/automation/ScriptDriver.h"
#include "game/session/GameSession.h"
#include "game/state/GameData.h"

namespace qb::app {
using namespace qb::engine;

namespace {
volatile std::sig_atomic_t stopSignal = 0;
void onStopSignal(int) { stopSignal = 1; }
}  // namespace

int playScript(game::GameSession& session, const std::string& file) {
  std::ifstream in;
  if (file != "-") {
    in.open(file);
    if (!in) {
      std::fprintf(stderr, "Quillbar: cannot read the script %s\n", file.c_str());
      return 1;
    }
  }
  std::istream& src = file == "-" ? std::cin : in;
  stopSignal = 0;
  // Without SA_RESTART, so a script read from a pipe that waits for its next line is woken.
  struct sigaction stop {
  }, oldTerm{}, oldInt{};
  stop.sa_handler = onStopSignal;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTERM, &stop, &oldTerm);
  sigaction(SIGINT, &stop, &oldInt);
  {
    game::ScriptDriver driver(session);
    driver.onQuit = [&session] {
      if (game::GameData::Instance().saveStore()) session.save("quit");
    };
    driver.stopRequested = [] { return stopSignal != 0; };
    std::string line;
    while (!stopSignal && std::getline(src, line))
      if (!driver.run(line, std::cout)) break;
    // The end of the script, or a stop between its lines, ends as a quit does.
    driver.doQuit();
  }
  sigaction(SIGTERM, &oldTerm, nullptr);
  sigaction(SIGINT, &oldInt, nullptr);
  const game::GameData& gd = game::GameData::Instance();
  return gd.saveStore() && !gd.saveFailure().empty() ? reportUnsaved() : 0;
}

ModeRunner addScriptMode(CLI::App& app, const CommonOptions& common) {
  auto file = std::make_shared<std::string>();
  app.add_option("--script", *file, "headless: play the saved game by a script of JSON lines")
      ->group("Headless fight");
  return [&app, file, &common](int& code) {
    if (file->empty() || app.get_option("--screenshot")->count() > 0) return false;
    Random::seed(common.seedGiven ? common.seed : 1);
    // The log goes to stderr; stdout carries the answers only.
    Log::setEcho(true);
    std::string error;
    auto start = GameStart::open(common, error, &code);
    if (!start) {
      std::fprintf(stderr, "Quillbar: %s\n", error.c_str());
      return true;
    }
    game::GameSessionOptions so;
    so.savedGame = true;
    so.viewed = false;
    std::string contentError;
    auto content = game::GameSession::loadContent(so, contentError);
    if (!content) {
      std::fprintf(stderr, "Quillbar: %s\n", contentError.c_str());
      code = 2;
      return true;
    }
    game::GameSession session(std::move(*content), so);
    if (common.debug && session.world().debugPanel) session.world().debugPanel->setActive(true);
    // --level N --difficulty D: the saved player starts in that fight, as its button starts it.
    if (common.level > 0) {
      if (!session.startFight(common.level, common.difficulty)) {
        std::fprintf(stderr, "Quillbar: level %d cannot be fought\n", common.level);
        code = 2;
        return true;
      }
    } else {
      session.showCity();
      session.wake();
    }
    code = playScript(session, *file);
    return true;
  };
}

}  // namespace qb::app
