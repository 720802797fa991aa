// `--headless --script FILE`: the saved game of the data folder played by a script of JSON
// lines (see ScriptDriver.h), one JSON answer per line on stdout. "-" reads the script from
// stdin. The game is saved when the script quits or ends.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "app/GameStart.h"
#include "app/ScriptDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/state/GameData.h"
#include "game/world/GameSession.h"

namespace qb::app {
using namespace qb::engine;

ModeRunner addScriptMode(CLI::App& app, const CommonOptions& common) {
  auto file = std::make_shared<std::string>();
  app.add_option("--script", *file, "headless: play the saved game by a script of JSON lines")
      ->group("Headless fight");
  return [file, &common](int& code) {
    if (file->empty()) return false;
    std::ifstream in;
    if (*file != "-") {
      in.open(*file);
      if (!in) {
        std::fprintf(stderr, "Quillbar: cannot read the script %s\n", file->c_str());
        code = 1;
        return true;
      }
    }
    std::istream& src = *file == "-" ? std::cin : in;
    Random::seed(common.seedGiven ? common.seed : 1);
    std::string error;
    auto start = GameStart::open(common, error);
    if (!start) {
      std::fprintf(stderr, "Quillbar: %s\n", error.c_str());
      code = 1;
      return true;
    }
    // The log goes to stderr; stdout carries the answers only.
    Log::setEcho(true);
    {
      game::GameSessionOptions so;
      so.savedGame = true;
      std::string contentError;
      auto content = game::GameSession::loadContent(so, contentError);
      if (!content) {
        std::fprintf(stderr, "Quillbar: %s\n", contentError.c_str());
        code = 2;
        return true;
      }
      game::GameSession session(std::move(*content), so);
      session.showCity();
      Engine& engine = session.engine();
      game::GameWorld& world = session.world();
      if (common.debug && world.debugPanel) world.debugPanel->setActive(true);
      session.wake();
      ScriptDriver driver(engine, world, std::cout);
      driver.save = [] { game::GameData::Instance().saveData(); };
      std::string line;
      while (std::getline(src, line))
        if (!driver.run(line)) break;
      if (!driver.quit()) game::GameData::Instance().saveData();
    }
    code = 0;
    return true;
  };
}

}  // namespace qb::app
