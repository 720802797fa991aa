/*
 * Owns one run of the game: the content, the engine and the world built in it. Construction
 * settles the random seed and the game record before building the world. The start calls first run
 * a single frame through wake, then hand over to the world. Destruction takes the engine down
 * first.
 */
#include "game/world/GameSession.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/battle/AimBot.h"
#include "game/battle/Level.h"
#include "game/battle/Skill.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
Content loadOrThrow(const GameSessionOptions& o) {
  std::string error;
  std::optional<Content> c = GameSession::loadContent(o, error);
  if (!c) throw std::runtime_error(error);
  return std::move(*c);
}
}  // namespace

std::optional<Content> GameSession::loadContent(const GameSessionOptions& o, std::string& error) {
  return Content::load(o.contentDir.empty() ? Content::defaultDir() : o.contentDir, error);
}

// Content loads before anything else happens, so a failure throws while the seed and the game
// record are still untouched.
GameSession::GameSession(const GameSessionOptions& options, std::unique_ptr<Clock> clock)
    : GameSession(loadOrThrow(options), options, std::move(clock)) {}

GameSession::GameSession(Content content, const GameSessionOptions& options,
                         std::unique_ptr<Clock> clock)
    : options_(options), content_(std::move(content)) {
  if (options_.seed) Random::seed(*options_.seed);
  // A requested saved game is kept only when its record is already loaded; otherwise the record is
  // reset and a new game begins.
  if (!options_.savedGame || !GameData::Instance().saveInfo) {
    if (options_.savedGame) Log::error("no saved game is loaded: a new game is played instead");
    GameData::resetInstance();
    link::newGame(options_.player);
  }
  engine_ = std::make_unique<Engine>(std::move(clock));
  world_ = buildGameWorld(*engine_, content_);
}

GameSession::~GameSession() {
  // The engine's objects go while GameData is still in place.
  engine_.reset();
  // A saved game stays with its caller, which saves it and closes the store.
  if (!options_.savedGame) GameData::resetInstance();
}

AimBot* GameSession::bot() const { return bot_.get(); }

// A second call adds another bot beside the first, and bot() then gives the newer one.
AimBot& GameSession::addBot(const BotOptions& o) {
  AimBot& bot = engine_->createObject("AimBot").addComponent<AimBot>();
  bot.aimQuality = o.aimQuality;
  bot.useSkills = o.useSkills;
  bot.seed = o.seed;
  bot.joystick = world_.joystick;
  bot.skills = world_.skills;
  bot_ = &bot;
  return bot;
}

void GameSession::wake() {
  if (awake_) return;
  // Set before the frame, so a wake from inside it returns at once.
  awake_ = true;
  engine_->frame(options_.dt);
}

bool GameSession::startFight(int levelId, int difficulty) {
  Level* lv = world_.level(levelId);
  if (!lv) {
    Log::errorf("no level {}", levelId);
    return false;
  }
  wake();
  return world_.startFight(*lv, difficulty);
}

bool GameSession::startEndless(int startLevel) {
  wake();
  return world_.startEndless(startLevel);
}

void GameSession::showCity() {
  // Until the screens bring their own camera moves.
  if (world_.camera) {
    // The rig is the camera's grandparent, so both parents must exist.
    Transform& rig = world_.camera->gameObject().parent()->parent()->transform();
    rig.setPosition({0, 17, -27});
    rig.setEulerAngles({0, 0, 0});
  }
  if (world_.joystick) world_.joystick->gameObject().setActive(false);
  for (auto& skill : world_.skills)
    if (skill && skill->gameObject().parent()) skill->gameObject().parent()->setActive(false);
}

}  // namespace qb::game
