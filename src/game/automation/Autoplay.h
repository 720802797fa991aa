#pragma once
// A whole fight without a window: a game session for the player, its fight or endless run
// started as the buttons start them, played by the aiming bot to its end as fast as the
// machine allows, and the outcome.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/battle/StateLink.h"
#include "game/state/GameConfig.h"

namespace qb::game {

struct AutoplayOptions {
  int level = 1;
  int difficulty = 1;
  bool endless = false;
  int endlessStart = 0;   // the endless panel's start level: 0 easy, 100 hard
  double maxSeconds = 0;  // simulated; 0: 600 s endless, 3600 s otherwise
  bool bot = true;        // aim with the bot; without it the weapon never turns
  float aimQuality = 0.5f;
  bool useSkills = true;
  link::PlayerSetup player;
  uint64_t seed = 1;
  double dt = 1.0 / 60.0;
  std::string contentDir;  // empty: Content::defaultDir()
  // Plays on past the end as a player would: waits for the results, then presses Back.
  bool throughResults = false;
  // The HUD's fast-forward switched on before the fight, as a player leaves it on.
  bool fastForward = false;
  // Fight with the save loaded in GameData (the player of the data folder) instead of
  // `player`; the caller saves it afterwards.
  bool savedGame = false;
  std::optional<GameConfig> config;  // a new game's configuration; none: the defaults
};

struct AutoplayResult {
  // "victory", "defeat"; when the time limit ran out, "timeout" (a level) or "survived"
  // (an endless run)
  std::string result;
  std::string endedBy;  // endless: "cap" or "time"
  int level = 0, difficulty = 0;
  int wave = 0, waves = 0;
  int kills = 0, killMoney = 0, jidiHp = 0;
  int liveMonsters = 0, cap = 0;
  int shots = 0, skillUses = 0;
  double simSeconds = 0;
  uint64_t frames = 0;
  double wallSeconds = 0;
  bool endless = false;
  // With throughResults: what the results paid, and the status Back led to.
  bool throughResults = false;
  // The HUD's fast-forward switched on before the fight, as a player leaves it on.
  bool fastForward = false;
  int paidMoney = 0, paidDiamond = 0;
  bool resultsShown = false;
  std::string afterBack;
  bool ok = true;  // false: the fight could not be started
  std::string error;

  std::string toJson() const;
};

AutoplayResult runAutoplay(const AutoplayOptions& options);

}  // namespace qb::game
