/*
 * Sets up one game, opens it in the chosen way and can save it. The constructor works in a fixed
 * order: random seed, global game state, text check, engine, and then the world built on that
 * engine from the content. Both starts wake the world, ask it to begin, and only on success bring
 * back the controls that showCity() hides. GameData is shared by the whole process, so a session
 * takes it over when built and, unless the game is a saved one, resets it at the end.
 */
#include "game/session/GameSession.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/battle/AimBot.h"
#include "game/battle/Level.h"
#include "game/battle/Skill.h"
#include "game/content/ContentTexts.h"
#include "game/i18n/MyI18N.h"
#include "game/state/GameData.h"
#include "game/state/SaveStore.h"

namespace qb::game {
using namespace qb::engine;

namespace {
// Throwing lets the delegating constructor load the content in its initialiser list: a refusal
// then stops construction before the game state or the engine is touched.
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

GameSession::GameSession(const GameSessionOptions& options, std::unique_ptr<Clock> clock)
    : GameSession(loadOrThrow(options), options, std::move(clock)) {}

GameSession::GameSession(Content content, const GameSessionOptions& options,
                         std::unique_ptr<Clock> clock)
    : options_(options), content_(std::move(content)) {
  if (options_.seed) Random::seed(*options_.seed);
  if (options_.savedGame) {
    GameData& gd = GameData::Instance();
    // Loaded only when absent, so progress held in memory is not replaced by an older stored copy.
    if (!gd.saveInfo) gd.loadData();
    // Only the record and the store carry over; the run's own state starts afresh.
    gd.gameStatus = GameStatus::MianCity;
    // These lists and pointers belong to the previous scene, whose windows and skills are not part
    // of the world built below.
    gd.SkillWrappers.clear();
    gd.openStack.clear();
    gd.isOpenWin = false;
    gd.currOpenWin = nullptr;
    gd.curSelectObj = nullptr;
  } else {
    // The reset has to come first: unsaved mode and the configuration are set on the new instance
    // and would be lost with the old one. The new game is then made with both in place.
    GameData::resetInstance();
    GameData::Instance().playUnsaved();
    if (options_.config) GameData::Instance().useConfig(*options_.config);
    link::newGame(options_.player);
  }
  checkContentTexts(content_, MyI18N::Instance());
  engine_ = std::make_unique<Engine>(std::move(clock));
  engine_->setSceneViewed(options_.viewed);
  world_ = buildGameWorld(*engine_, content_);
}

GameSession::~GameSession() {
  // Done explicitly because a member is destroyed only after this body, when the game state would
  // already be reset; components going down with the engine can still reach their GameData this
  // way.
  engine_.reset();
  // A saved game stays with its caller, which saves it and closes the store.
  if (!options_.savedGame) GameData::resetInstance();
}

AimBot* GameSession::bot() const { return bot_.get(); }

AimBot& GameSession::addBot(const BotOptions& o) {
  AimBot& bot = engine_->createObject("AimBot").addComponent<AimBot>();
  bot.aimQuality = o.aimQuality;
  bot.useSkills = o.useSkills;
  bot.seed = o.seed;
  // The bot takes the joystick and skills as the world holds them at this moment. A second call
  // adds another bot, and bot() then returns the newer one.
  bot.joystick = world_.joystick;
  bot.skills = world_.skills;
  bot_ = &bot;
  return bot;
}

void GameSession::wake() {
  if (awake_) return;
  // Set before the frame runs, so a call to wake() from within that frame does nothing.
  awake_ = true;
  engine_->frame(options_.dt);
}

bool GameSession::startFight(int levelId, int difficulty) {
  // Looked up before wake(), so an unknown id leaves the world as it was, without even its first
  // frame.
  Level* lv = world_.level(levelId);
  if (!lv) {
    Log::errorf("no level {}", levelId);
    return false;
  }
  wake();
  if (!world_.startFight(*lv, difficulty)) return false;
  showFightControls();
  return true;
}

bool GameSession::startEndless(int startLevel) {
  wake();
  if (!world_.startEndless(startLevel)) return false;
  showFightControls();
  return true;
}

void GameSession::showFightControls() {
  // The controls the city view put out of sight come back, as the HUD brings them in.
  if (world_.joystick) world_.joystick->gameObject().setActive(true);
  // The skill's parent is switched, not the skill itself, so whatever else sits under that parent
  // appears and disappears with it. A skill without a parent is left alone.
  for (auto& skill : world_.skills)
    if (skill && skill->gameObject().parent()) skill->gameObject().parent()->setActive(true);
}

void GameSession::showCity() {
  // Until the screens bring their own camera moves.
  if (world_.camera) {
    // The rig is the camera's grandparent, so both levels above the camera must exist. Moving the
    // rig keeps the camera's own offset within it.
    Transform& rig = world_.camera->gameObject().parent()->parent()->transform();
    rig.setPosition({0, 17, -27});
    rig.setEulerAngles({0, 0, 0});
  }
  if (world_.joystick) world_.joystick->gameObject().setActive(false);
  for (auto& skill : world_.skills)
    if (skill && skill->gameObject().parent()) skill->gameObject().parent()->setActive(false);
}

bool GameSession::save(const char* why) {
  GameData& gd = GameData::Instance();
  if (!gd.saveStore() || !gd.saveInfo) {
    Log::errorf("The game could not be saved ({}): no preferences store is bound", why);
    return false;
  }
  Log::infof("saving the game: {}", why);
  // Stamped before the write, so the stored record carries the time of this save.
  gd.saveInfo->save_lastTime = GameData::getNowSecond();
  return gd.saveStore()->store(*gd.saveInfo);
}

}  // namespace qb::game
