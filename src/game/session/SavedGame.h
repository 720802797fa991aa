#pragma once
// The saved game of a data folder, opened as every start does: the preferences store in the
// folder, GameData bound to it and the save loaded (recovery included), the language service
// built afresh on the same store, and a language asked for on the command line. Closing
// unbinds all of it, so nothing reaches the store once it is gone. The app's start-up and the
// tests' restarts both open the game here.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/FolderLock.h"
#include "engine/storage/Preferences.h"
#include "game/state/GameConfig.h"

namespace qb::game {

class SavedGame {
 public:
  // Null with a one-line reason when the folder is held by another game (inUse then set),
  // the store cannot be opened or the cipher key is refused. The folder stays locked while
  // this lives. A language name that is not the game's is logged and the stored choice kept.
  static std::unique_ptr<SavedGame> open(const std::filesystem::path& dataDir,
                                         const GameConfig& config, const std::string& lang,
                                         std::string& error, bool* inUse = nullptr);
  // The exit code of a start refused because another game holds the folder.
  static constexpr int kInUseExit = 2;
  ~SavedGame();
  SavedGame(const SavedGame&) = delete;
  SavedGame& operator=(const SavedGame&) = delete;

  engine::Preferences& preferences() { return *prefs_; }
  const GameConfig& config() const { return config_; }

 private:
  SavedGame() = default;
  std::unique_ptr<engine::FolderLock> lock_;  // declared first: released last
  GameConfig config_;
  std::unique_ptr<engine::Preferences> prefs_;
};

}  // namespace qb::game
