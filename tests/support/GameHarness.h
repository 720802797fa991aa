#pragma once
// The game built headless for tests: a game session as the window and the headless runs have
// it (a fresh game state, a fixed seed, the engine on a simulated clock, the repository's
// assets), awake and waiting for a start. Content is the real content by default, or a small
// one a test writes (smallContent()).
//
// savedGame() reaches as far as a player: the saved game of a temporary data folder opened as
// the start-up opens it, a restart over the same folder, a device clock fixed to a known date
// that moves with simulated time, presses and tower taps as a finger makes them (through the
// script driver), texts and visibility, the scripted advertisement provider, and the sounds
// and log lines of the run.
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/automation/ScriptDriver.h"
#include "game/battle/StateLink.h"
#include "game/build/GameWorld.h"
#include "game/content/Content.h"
#include "game/session/GameSession.h"
#include "game/session/SavedGame.h"
#include "game/state/GameStatus.h"
#include "support/TempDir.h"

namespace qb::engine {
class NullAudioBackend;
class LogCapture;
}  // namespace qb::engine

namespace qb::game {
struct SaveInfo;
class FightController;
class WqController;
class Level;
class Monster;
}  // namespace qb::game

namespace qb::test {

// How savedGame() starts.
struct SavedGameOptions {
  std::filesystem::path dataDir;  // empty: a fresh temporary folder, removed afterwards
  engine::LocalDateTime clock{2026, 1, 1, 8, 0, 0};
  uint64_t seed = 1;
  std::string lang;  // as --lang
  // An assets folder of the test's own (content/ and lang/); empty: the repository's.
  std::filesystem::path assets;
};

class GameHarness {
 public:
  // The saved game of a data folder, in the city, awake.
  static std::unique_ptr<GameHarness> savedGame(const SavedGameOptions& options = {});

  // The real content from assets/content.
  explicit GameHarness(const game::link::PlayerSetup& player = {}, uint64_t seed = 1);
  GameHarness(game::Content content, const game::link::PlayerSetup& player = {}, uint64_t seed = 1);
  ~GameHarness();

  engine::Engine& engine() { return session_->engine(); }
  game::GameWorld& world() { return session_->world(); }
  game::GameSession& session() { return *session_; }
  game::FightController& fight();
  game::WqController& wq();
  game::Level& level(int id);

  // Simulated frames of dt until `seconds` have passed.
  void run(double seconds, double dt = 1.0 / 60.0);
  void frames(int n, double dt = 1.0 / 60.0);
  // Holds the joystick at v for `seconds`, then lets it go.
  void joystick(const glm::vec2& v, double seconds);
  // Clicks a button by its path under the canvas ("skillBar/skill_0"), as a finger would.
  bool click(const char* path);
  // Starts a normal fight as the difficulty button and the HUD do.
  void startFight(int levelId, int difficulty);

  // --- As a player reaches the game (the script driver; made on first use) ---------------
  game::ScriptDriver& driver();
  game::ScriptDriver::Outcome press(const std::string& path) { return driver().press(path); }
  game::ScriptDriver::Outcome tap(const std::string& name) { return driver().tap(name); }
  std::optional<std::string> text(const std::string& path) { return driver().text(path); }
  bool visible(const std::string& path) { return driver().visible(path); }
  game::ScriptedAdService& ads() { return driver().ads(); }
  game::ScriptClock& clock() { return driver().clock(); }

  // --- The saved game (savedGame() only) --------------------------------------------------
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // The record in play.
  game::SaveInfo& save();
  // Ends the run as a window close does (saving); the harness then holds no game.
  void quit();
  // Quits, then starts again over the same folder as a new process would: fresh game state,
  // language and advertisement services, the save loaded from the store. The device clock
  // keeps its time, moved on by awaySeconds while the game was closed.
  void restart(int64_t awaySeconds = 0);
  // The recording mixer of the run and the lines it logged.
  engine::NullAudioBackend& sounds() { return *sounds_; }
  engine::LogCapture& log() { return *log_; }

  // The game's own content; a refused load throws with the loader's line.
  static game::Content shippedContent();
  // A tiny content: one weapon (id 1, Ad 10, As 0.5, magazine 3, reload 2, accuracy 100), one
  // monster kind (id 1, 10 hit points, speed 2), and level 1 plus the endless level, each on a
  // straight path of two waypoints 20 units apart with radius 0, with the given waves.
  static game::Content smallContent(std::vector<game::WaveDef> waves = {{1, 2, 1.0f}});

 private:
  // The game's own texts and tables, as the window finds them next to the binary.
  engine::Resources::ScopedRoot assets_{std::string(QB_SOURCE_DIR) + "/assets"};
  std::optional<engine::Resources::ScopedRoot> ownAssets_;  // SavedGameOptions::assets
  struct SavedTag {};
  explicit GameHarness(SavedTag);
  void openSaved();

  SavedGameOptions saved_;
  std::unique_ptr<TempDir> tempDir_;  // outlives the store in it
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::LogCapture> log_;
  engine::NullAudioBackend* sounds_ = nullptr;
  std::shared_ptr<game::ScriptClock> clock_;
  std::unique_ptr<game::SavedGame> game_;
  // Destroyed before the saved game they use.
  std::unique_ptr<game::GameSession> session_;
  std::unique_ptr<game::ScriptDriver> driver_;
};

// The live monsters of the current fight.
std::vector<game::Monster*> liveMonsters();
// Objects of the live scene whose name starts with prefix (copies keep their template's name).
int countObjects(engine::Engine& e, const char* prefix);
// The progress of achievement id.
int achievement(int id);
// The result a status stands for: the overlay shows a pending result within half a second,
// so a fight that has ended reads as its pending status either way.
game::GameStatus outcome(game::GameStatus s);

}  // namespace qb::test
