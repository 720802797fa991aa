#pragma once
// The game built headless for tests: a game session as the window and the headless runs have
// it (a fresh game state, a fixed seed, the engine on a simulated clock, the repository's
// assets), awake and waiting for a start. Content is the real content by default, or a small
// one a test writes (smallContent()).
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/battle/StateLink.h"
#include "game/state/GameStatus.h"
#include "game/world/Content.h"
#include "game/world/GameSession.h"
#include "game/world/GameWorld.h"

namespace qb::game {
class FightController;
class WqController;
class Level;
class Monster;
}  // namespace qb::game

namespace qb::test {

class GameHarness {
 public:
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

  // A tiny content: one weapon (id 1, Ad 10, As 0.5, magazine 3, reload 2, accuracy 100), one
  // monster kind (id 1, 10 hit points, speed 2), and level 1 plus the endless level, each on a
  // straight path of two waypoints 20 units apart with radius 0, with the given waves.
  // The game's own content; a refused load throws with the loader's line.
  static game::Content shippedContent();
  static game::Content smallContent(std::vector<game::WaveDef> waves = {{1, 2, 1.0f}});

 private:
  // The game's own texts and tables, as the window finds them next to the binary.
  engine::Resources::ScopedRoot assets_{std::string(QB_SOURCE_DIR) + "/assets"};
  std::unique_ptr<game::GameSession> session_;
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
