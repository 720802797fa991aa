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
#include "app/Launch.h"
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
      return kExitCannotRun;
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
  return gd.saveStore() && !gd.saveFailure().empty() ? reportUnsaved() : kExitOk;
}

ModeRunner addScriptMode(CLI::App& app, const CommonOptions& common) {
  auto file = std::make_shared<std::string>();
  app.add_option("--script", *file, "headless: play the saved game by a script of JSON lines")
      ->group("Headless fight");
  return [&app, file, &common](int& code) {
    if (file->empty() || app.get_option("--screenshot")->count() > 0) return false;
    // The log goes to stderr; stdout carries the answers only.
    Log::setEcho(true);
    LaunchPlan plan;
    plan.save = LaunchPlan::Save::Always;
    plan.defaultSeed = 1;
    plan.viewed = false;
    // --level N --difficulty D: the saved player starts in that fight, as its button starts it.
    const int level = common.level, difficulty = common.difficulty;
    plan.open = [level, difficulty](game::GameSession& s) {
      if (level <= 0) {
        s.showCity();
        s.wake();
        return true;
      }
      if (s.startFight(level, difficulty)) return true;
      std::fprintf(stderr, "Quillbar: level %d cannot be fought\n", level);
      return false;
    };
    auto launch = Launch::start(common, std::move(plan), code);
    if (!launch) return true;
    game::GameSession& session = launch->session();
    code = playScript(session, *file);
    return true;
  };
}

}  // namespace qb::app
