/*
 * Reads the command line's fight and player options into one FightChoice and acts on it.
 * Registration comes while the app is built; the function it returns runs after parsing, and its
 * result feeds the other functions. A level above 0 or any player option keeps the saved game
 * closed.
 */
#include "app/FightChoice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace qb::app {
namespace {
const CLI::Option* ensure(CLI::App& app, const char* name, const char* help, bool many = false) {
  // CLI11 throws when a name is added twice, so an option already there is reused; a mode that
  // binds the same names must register before this one.
  if (const CLI::Option* o = app.get_option_no_throw(name)) return o;
  CLI::Option* o = app.add_option(name);
  o->description(help);
  if (many) o->expected(1, 4);
  return o;
}
}  // namespace

std::function<FightChoice()> addFightChoice(CLI::App& app) {
  ensure(app, "--level", "open this level's fight (1 and up)");
  ensure(app, "--difficulty", "difficulty of that fight, 1..5");
  ensure(app, "--weapon", "equipped weapon id");
  ensure(app, "--weapon-level", "its level");
  ensure(app, "--wall-level", "every wall element's level");
  ensure(app, "--city-level", "main city level");
  ensure(app, "--skill-stock", "stock of skills 1..4 (one number for all)", true);
  return [&app] {
    FightChoice c;
    auto read = [&app](const char* name, int& out) {
      const CLI::Option* o = app.get_option(name);
      if (o->count() == 0) return false;
      out = o->as<int>();
      return true;
    };
    read("--level", c.level);
    read("--difficulty", c.difficulty);
    // The |= evaluates its right side even when playerGiven is already true; with || the remaining
    // reads would be skipped and their values lost.
    c.playerGiven |= read("--weapon", c.player.weaponId);
    c.playerGiven |= read("--weapon-level", c.player.weaponLevel);
    c.playerGiven |= read("--wall-level", c.player.wallLevel);
    c.playerGiven |= read("--city-level", c.player.cityLevel);
    const CLI::Option* stock = app.get_option("--skill-stock");
    if (stock->count() > 0) {
      c.playerGiven = true;
      std::vector<int> n;
      for (const std::string& r : stock->results()) n.push_back(std::atoi(r.c_str()));
      // A short list repeats its last number: 5 7 gives 5, 7, 7, 7.
      for (size_t i = 0; i < 4 && !n.empty(); ++i)
        c.player.skillStock[i] = n[std::min(i, n.size() - 1)];
    }
    return c;
  };
}

game::GameSessionOptions sessionOptions(const FightChoice& choice) {
  game::GameSessionOptions o;
  o.player = choice.player;
  return o;
}

std::unique_ptr<GameStart> openSavedGame(const CommonOptions& common, const FightChoice& choice,
                                         game::GameSessionOptions& options, int& failed) {
  // Tells the null results apart: 0 means there was nothing to open, another value that opening
  // failed.
  failed = 0;
  if (choice.level > 0) return nullptr;
  if (choice.playerGiven) {
    engine::Log::info("player options given: a new game that is not saved");
    return nullptr;
  }
  std::string error;
  auto start = GameStart::open(common, error, &failed);
  if (!start) {
    std::fprintf(stderr, "Quillbar: %s\n", error.c_str());
    return nullptr;
  }
  options.savedGame = true;
  return start;
}

bool openChoice(game::GameSession& session, const FightChoice& choice, bool autoplay) {
  if (choice.level <= 0) {
    session.showCity();
    return true;
  }
  // The bot joins before the fight starts, and only if the world has that level.
  if (autoplay && session.world().level(choice.level)) session.addBot();
  return session.startFight(choice.level, choice.difficulty);
}

}  // namespace qb::app
