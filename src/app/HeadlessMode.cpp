// A fight without a window: `--headless --autoplay --level N --difficulty D` or `--endless`,
// played by the aiming bot as fast as the machine allows; prints one JSON line. With
// --data-dir the saved player of that folder fights, and the game is saved afterwards (with
// --through-results, the rewards the results pay and the level record too).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Commands.h"
#include "app/GameStart.h"
#include "game/automation/Autoplay.h"
#include "game/state/GameData.h"

namespace qb::app {

ModeRunner addHeadlessMode(CLI::App& app, const CommonOptions& common) {
  auto o = std::make_shared<qb::game::AutoplayOptions>();
  auto headless = std::make_shared<bool>(false);
  auto autoplay = std::make_shared<bool>(false);
  auto skills = std::make_shared<std::vector<int>>();
  auto g = "Headless fight";
  app.add_flag("--headless", *headless, "run without a window")->group(g);
  app.add_flag("--autoplay", *autoplay, "let the aiming bot play the fight")->group(g);
  app.add_flag("--endless", o->endless, "an endless run instead of a level")->group(g);
  app.add_option("--endless-start", o->endlessStart, "endless start level: 0 easy, 100 hard")
      ->group(g);
  app.add_option("--max-seconds", o->maxSeconds, "simulated time limit")->group(g);
  app.add_option("--aim", o->aimQuality, "the bot's aim quality, 0..1")->group(g);
  app.add_flag("!--no-skills", o->useSkills, "the bot uses no skills")->group(g);
  app.add_option("--weapon", o->player.weaponId, "equipped weapon id")->group(g);
  app.add_option("--weapon-level", o->player.weaponLevel, "its level")->group(g);
  app.add_option("--wall-level", o->player.wallLevel, "every wall element's level")->group(g);
  app.add_option("--city-level", o->player.cityLevel, "main city level")->group(g);
  app.add_option("--skill-stock", *skills, "stock of skills 1..4 (one number for all)")
      ->expected(1, 4)
      ->group(g);
  app.add_option("--dt", o->dt, "seconds per simulated frame, in (0, 1]")
      ->check([](const std::string& text) -> std::string {
        // Zero, negative or NaN steps would never reach the end of the fight.
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != 0 || !std::isfinite(v) || v <= 0 || v > 1)
          return "must be a number of seconds in (0, 1]";
        return {};
      })
      ->group(g);
  app.add_flag("--fast", o->fastForward, "the HUD's fast-forward on")->group(g);
  app.add_flag("--through-results", o->throughResults,
               "after the fight: the results, their rewards and the Back button")
      ->group(g);
  return [=, &common](int& code) {
    if (!*headless) return false;
    if (common.seedGiven) o->seed = common.seed;
    // --level and --difficulty are shared with the window: they pick the fight.
    o->level = common.level > 0 ? common.level : 1;
    o->difficulty = common.difficulty;
    o->bot = *autoplay;
    o->config = common.config;
    for (int i = 0; i < 4; ++i)
      if (!skills->empty())
        o->player.skillStock[i] = (*skills)[std::min<size_t>(i, skills->size() - 1)];
    // With --data-dir the fight is the saved player's, and what it counts is saved.
    std::unique_ptr<GameStart> saved;
    if (!common.dataDir.empty()) {
      std::string error;
      code = kExitCannotRun;
      saved = GameStart::open(common, error, &code);
      if (!saved) {
        std::fprintf(stderr, "Quillbar: %s\n", error.c_str());
        return true;
      }
      o->savedGame = true;
    } else {
      GameStart::applyLanguage(common);
    }
    qb::game::AutoplayResult r = qb::game::runAutoplay(*o);
    const bool kept = !saved || qb::game::GameData::Instance().saveData();
    std::printf("%s\n", r.toJson().c_str());
    std::fflush(stdout);
    code = !kept ? reportUnsaved() : r.ok ? kExitOk : kExitBadRequest;
    return true;
  };
}

}  // namespace qb::app
