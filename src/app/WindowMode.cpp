// The game in a window: the bare command, or --level N --difficulty D straight into a fight.

#include <cstdio>
#include <memory>

#include "app/Commands.h"
#include "app/FightChoice.h"
#include "app/WorldSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/Display.h"

namespace qb::app {
using namespace qb::engine;

ModeRunner addWindowMode(CLI::App& app, const CommonOptions& common) {
  auto fight = addFightChoice(app);
  return [&app, &common, fight](int& code) {
    if (!app.get_subcommands().empty()) return false;
    if (common.seedGiven) Random::seed(common.seed);
    std::string error;
    auto display = platform::Display::open(platform::WindowOptions{}, &error);
    if (!display) {
      std::fprintf(stderr,
                   "Quillbar: no display to open a window on (%s); try --headless --autoplay "
                   "--level 1, or --screenshot shot.png\n",
                   error.c_str());
      code = 1;
      return true;
    }
    platform::Display::installServices();
    Engine engine(std::make_unique<SteadyClock>());
    setupWorld(engine, fight());
    display->attach(engine);
    display->runLoop(engine);
    code = 0;
    return true;
  };
}

}  // namespace qb::app
