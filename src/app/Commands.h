#pragma once
// Each command-line mode lives in its own file and registers its CLI11 subcommand or options
// here; main.cpp only wires them together.
#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>

#include "game/i18n/LanguageType.h"
#include "game/state/GameConfig.h"

namespace qb::game {
class GameSession;
}

namespace qb::app {

// What a run's exit status says, the same in every mode.
enum ExitCode : int {
  kExitOk = 0,
  // The machine or the folder would not let it run: no display, a data folder or store that
  // cannot be opened, a file that cannot be read or written.
  kExitCannotRun = 1,
  // What was asked cannot be played: an option out of range, content that does not check
  // out, a fight that cannot be fought, a panel that is not there, a data folder another
  // game holds (game::SavedGame::kInUseExit).
  kExitBadRequest = 2,
  // The run went and one of its own checks failed (the campaign's balances, its fights, the
  // progress it could not save).
  kExitCheckFailed = 3,
};

// Options every mode shares.
struct CommonOptions {
  std::string dataDir;
  std::string configPath;
  std::string lang;
  uint64_t seed = 0;
  bool seedGiven = false;
  int level = 0;  // --level: 0 for none
  int difficulty = 1;
  bool debug = false;  // --debug: the diagnostics panel from the start
  // Set by checkOptions before any mode runs: the configuration every mode plays with and
  // the language --lang names.
  std::optional<game::GameConfig> config;
  std::optional<game::LanguageType> language;
};

// A mode adds its options to the app and returns the function that runs it when chosen
// (returning false when it was not chosen).
using ModeRunner = std::function<bool(int& exitCode)>;

ModeRunner addSaveMode(CLI::App& app, const CommonOptions& common);
// campaign: the game played headless over simulated days (game::Campaign).
ModeRunner addCampaignMode(CLI::App& app, const CommonOptions& common);
// --script FILE (with --headless): the saved game driven by JSON lines. Register it before
// the headless mode, which would otherwise take the run.
ModeRunner addScriptMode(CLI::App& app, const CommonOptions& common);
// Plays the script FILE ("-": stdin) on the session as --script does, saving at its end (or
// on SIGTERM); answers go to stdout. Returns the exit code.
int playScript(game::GameSession& session, const std::string& file);
// --headless: a fight played to its end without a window.
ModeRunner addHeadlessMode(CLI::App& app, const CommonOptions& common);
// --screenshot FILE [--seconds S]: one frame rendered offscreen into a PNG.
ModeRunner addScreenshotMode(CLI::App& app, const CommonOptions& common);
// No subcommand: the game in a window. Register it last: it takes whatever no mode claimed.
ModeRunner addWindowMode(CLI::App& app, const CommonOptions& common);

}  // namespace qb::app
