#include "app/FightChoice.h"

namespace qb::app {

std::function<FightChoice()> addFightChoice(CLI::App& app) {
  if (!app.get_option_no_throw("--level"))
    app.add_option("--level", "open this level's fight (1 and up)");
  if (!app.get_option_no_throw("--difficulty"))
    app.add_option("--difficulty", "difficulty of that fight, 1..5");
  return [&app] {
    FightChoice c;
    const CLI::Option* level = app.get_option("--level");
    const CLI::Option* difficulty = app.get_option("--difficulty");
    if (level->count() > 0) c.level = level->as<int>();
    if (difficulty->count() > 0) c.difficulty = difficulty->as<int>();
    return c;
  };
}

}  // namespace qb::app
