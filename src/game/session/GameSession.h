#pragma once
// One game: either from a clean slate (the game state reset to a new game for the chosen
// player) or from the save the start-up loaded, the content loaded, the engine and the world
// built on it, and then one of the ways the game opens: a normal fight, an endless run, or the
// city view. The window, the screenshot, the headless runs, the tests and the benchmarks all
// set a game up here, so they play the same.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "game/battle/StateLink.h"
#include "game/build/GameWorld.h"
#include "game/content/Content.h"
#include "game/state/GameConfig.h"

namespace qb::game {

class AimBot;

// The aiming bot a session may play with; defaults are the bot's own.
struct BotOptions {
  float aimQuality = 0.5f;
  bool useSkills = true;
  uint64_t seed = 1;
};

struct GameSessionOptions {
  link::PlayerSetup player;
  std::optional<uint64_t> seed;  // seeds the global random first; none: left as it is
  std::string contentDir;        // empty: Content::defaultDir()
  double dt = 1.0 / 60.0;        // the frame that wakes the world before a start
  // Plays the record GameData holds (loaded from its bound store; loaded here when absent)
  // instead of a new game; `player` is then ignored. The store stays bound, so the periodic
  // save, payouts and save() reach it; the game outlives the session, for its caller to save
  // and close.
  bool savedGame = false;
  // The configuration of a game that is not saved (a saved one has its store's); none: the
  // compiled-in defaults.
  std::optional<GameConfig> config;
  // False when nothing will ever draw the scene (headless runs): effects then skip what only a
  // viewer would see, and the game plays the same.
  bool viewed = true;
};

class GameSession {
 public:
  // The content options.contentDir names (the shipped folder when empty); none, with the
  // loader's one line in `error`, when it is refused.
  static std::optional<Content> loadContent(const GameSessionOptions& options, std::string& error);
  // Loads the content from options.contentDir and throws the loader's line when it is refused
  // (tests); the game's own entry points load it first and stop on that line. The clock is the
  // engine's (a window's steady clock); none: simulated time.
  explicit GameSession(const GameSessionOptions& options = {},
                       std::unique_ptr<engine::Clock> clock = nullptr);
  // With content a caller made.
  GameSession(Content content, const GameSessionOptions& options,
              std::unique_ptr<engine::Clock> clock = nullptr);
  // The scene goes first, then the game state, so nothing of this game leaks into the next.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::Engine& engine() { return *engine_; }
  GameWorld& world() { return world_; }
  const Content& content() const { return content_; }
  AimBot* bot() const;

  // The bot that plays with the joystick and the skill bar; add it before the start.
  AimBot& addBot(const BotOptions& options = {});
  // Runs the world's first frame (its components wake) unless it has run.
  void wake();
  // Each wakes the world first. False (logged, nothing started) when refused.
  bool startFight(int levelId, int difficulty);
  bool startEndless(int startLevel);
  // The city seen from the south; the fight controls stay out of sight until a start here
  // shows them again.
  void showCity();
  // Stores the game now, as quitting or losing focus does; false (logged) when no store is
  // bound or the write failed. `why` goes into the log line.
  bool save(const char* why);

 private:
  void showFightControls();
  GameSessionOptions options_;
  Content content_;
  std::unique_ptr<engine::Engine> engine_;
  GameWorld world_;
  engine::Ref<AimBot> bot_;
  bool awake_ = false;
};

}  // namespace qb::game
