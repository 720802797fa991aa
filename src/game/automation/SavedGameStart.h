#pragma once
// The saved game of a data folder started again as a new process starts it, for what plays one
// saved game over several starts: the campaign's days and the tests' restarts. Nothing of the
// last start is kept but the data folder and the clock: GameData and the advertisements'
// pending request go, the device clock is the given one, the saved game opens (SavedGame:
// store, save with recovery, language), a session of it shows the city, awake, and a script
// driver plays it on the same clock. Release the last start (its driver, then its session,
// then its saved game) before the next.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/automation/ScriptDriver.h"
#include "game/session/GameSession.h"
#include "game/session/SavedGame.h"
#include "game/state/GameConfig.h"

namespace qb::game {

struct SavedGameStartOptions {
  std::filesystem::path dataDir;
  GameConfig config;
  std::string lang;              // --lang: empty keeps the stored choice
  std::optional<uint64_t> seed;  // as a process started with --seed
  std::string contentDir;        // empty: the shipped content
  bool viewed = true;            // false: nobody watches (GameSessionOptions::viewed)
};

struct SavedGameStart {
  std::unique_ptr<SavedGame> saved;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<ScriptDriver> driver;

  // Null members and a one-line reason in `error` when the store or the content is refused.
  static SavedGameStart open(const SavedGameStartOptions& options,
                             std::shared_ptr<ScriptClock> clock, std::string& error);
};

}  // namespace qb::game
