#pragma once
// The game's start-up, shared by every mode that plays or reads the saved game: configuration,
// the data folder (--data-dir, else the default one), and the saved game opened there
// (game::SavedGame: the store, the save loaded with recovery, the language and --lang). A
// store that cannot be opened is one clear error line and a failed start, never a crash later.
#include <memory>
#include <string>

#include "app/Commands.h"
#include "engine/storage/Preferences.h"
#include "game/session/SavedGame.h"
#include "game/state/GameConfig.h"

namespace qb::app {

// Says on stderr that the game ends with progress it could not save, and why; returns
// GameStart::kUnsavedExit.
int reportUnsaved();

class GameStart {
 public:
  // Opens and binds everything; on failure returns null, error says why in one line and
  // exitCode (when given) is set to the code to leave with: 2 when another game holds the folder.
  static std::unique_ptr<GameStart> open(const CommonOptions& common, std::string& error,
                                         int* exitCode = nullptr);
  // --lang for a game that is not saved (a saved one took it as it opened).
  static void applyLanguage(const CommonOptions& common);

  engine::Preferences& preferences() { return game_->preferences(); }

  // The exit code of a game that ends with progress it could not save: one of its own checks
  // failed.
  static constexpr int kUnsavedExit = kExitCheckFailed;
  const game::GameConfig& config() const { return game_->config(); }

 private:
  GameStart() = default;
  std::unique_ptr<game::SavedGame> game_;
};

}  // namespace qb::app
