#pragma once
// The fight a window or screenshot run opens straight into (--level N --difficulty D) and the
// player it starts with (--weapon, --weapon-level, --wall-level, --city-level, --skill-stock).
// The headless mode may own these options already; then this reads them from there, so one
// command line means the same player in every mode.
#include <CLI/CLI.hpp>
#include <functional>
#include <memory>

#include "app/Commands.h"
#include "app/GameStart.h"
#include "game/battle/StateLink.h"
#include "game/session/GameSession.h"

namespace qb::app {

struct FightChoice {
  int level = 0;  // 0: no fight, the main city
  int difficulty = 1;
  game::link::PlayerSetup player;
  bool playerGiven = false;  // some player option was given: a new game with that player
};

// Registers the options another mode has not; call while building the app. The returned
// function reads the choice after parsing.
std::function<FightChoice()> addFightChoice(CLI::App& app);

// The session options for the chosen player.
game::GameSessionOptions sessionOptions(const FightChoice& choice);
// The saved game of the data folder opened for a session (GameStart: configuration, store,
// the save loaded with recovery, the language), or null with the reason on stderr and failed
// set to the exit code (2: another game holds the folder). A chosen
// fight (--level) or a chosen player (--weapon, --city-level, ...) plays that player instead
// and opens nothing, so a demo run never overwrites the player's save.
std::unique_ptr<GameStart> openSavedGame(const CommonOptions& common, const FightChoice& choice,
                                         game::GameSessionOptions& options, int& failed);
// Opens what was chosen in the session: the city view, or the fight as the difficulty button
// starts it, played by the aiming bot with autoplay. False (logged) when it cannot be fought.
bool openChoice(game::GameSession& session, const FightChoice& choice, bool autoplay);

}  // namespace qb::app
