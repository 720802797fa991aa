#pragma once
// The game's start-up, shared by every mode that plays or reads the saved game: configuration,
// the preferences store in the data folder, GameData bound to it and the save loaded (recovery
// included), the language service on the same store, and --lang. A store that cannot be opened
// is one clear error line and a failed start, never a crash later.
#include <memory>
#include <string>

#include "app/Commands.h"
#include "engine/storage/Preferences.h"
#include "game/state/GameConfig.h"

namespace qb::app {

class GameStart {
 public:
  // Opens and binds everything; on failure returns null and error says why in one line.
  static std::unique_ptr<GameStart> open(const CommonOptions& common, std::string& error);
  ~GameStart();

  engine::Preferences& preferences() { return *prefs_; }
  const game::GameConfig& config() const { return config_; }

 private:
  GameStart() = default;
  game::GameConfig config_;
  std::unique_ptr<engine::Preferences> prefs_;
};

}  // namespace qb::app
