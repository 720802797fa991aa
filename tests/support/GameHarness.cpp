/*
 * Builds a headless game for a test and drives it. The plain constructors make a session from
 * content and wake it, while savedGame() first sets up the data folder, log capture, silent audio
 * and scripted clock, then opens the store through openSaved(), which restart() runs again. The
 * scene calls go through session_, so they need one that is open: after quit() they must wait for
 * restart(). The free functions at the end read the current fight, the scene or the GameData
 * singleton.
 */
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/automation/SavedGameStart.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/Monster.h"
#include "game/battle/WqController.h"
#include "game/services/MyAdController.h"
#include "game/state/GameData.h"

namespace qb::test {
using namespace qb::engine;
using namespace qb::game;

GameHarness::GameHarness(const link::PlayerSetup& player, uint64_t seed)
    : GameHarness(shippedContent(), player, seed) {}

GameHarness::GameHarness(Content content, const link::PlayerSetup& player, uint64_t seed) {
  GameSessionOptions o;
  o.player = player;
  o.seed = seed;
  session_ = std::make_unique<GameSession>(std::move(content), o);
  session_->wake();
}

GameHarness::GameHarness(SavedTag) {}

std::unique_ptr<GameHarness> GameHarness::savedGame(const SavedGameOptions& options) {
  // Plain new, because the tagged constructor is private and std::make_unique could not reach it.
  std::unique_ptr<GameHarness> h(new GameHarness(SavedTag{}));
  h->saved_ = options;
  // Nests inside assets_: set up after it and, being declared after it, destroyed before it.
  if (!options.assets.empty()) h->ownAssets_.emplace(options.assets);
  h->dataDir_ = options.dataDir;
  if (h->dataDir_.empty()) {
    h->tempDir_ = std::make_unique<TempDir>("game");
    h->dataDir_ = h->tempDir_->path;
  }
  // Capture, audio and clock are in place before openSaved(), so they cover the opening itself,
  // and restart() keeps all three.
  h->log_ = std::make_unique<LogCapture>();
  h->sounds_ = &engine::Service<engine::AudioBackend>::emplace<engine::NullAudioBackend>();
  h->clock_ = std::make_shared<ScriptClock>(options.clock);
  h->openSaved();
  return h;
}

void GameHarness::openSaved() {
  // A new process: nothing of the last run but the data folder and the clock.
  SavedGameStartOptions o;
  o.dataDir = dataDir_;
  o.lang = saved_.lang;
  o.seed = saved_.seed;  // as a process started again with the same --seed
  std::string error;
  SavedGameStart start = SavedGameStart::open(o, clock_, error);
  if (!start.driver) {
    // This marks the test failed without stopping it: the harness is still returned, with no
    // session or driver.
    ADD_FAILURE() << "the saved game does not open: " << error;
    return;
  }
  game_ = std::move(start.saved);
  session_ = std::move(start.session);
  driver_ = std::move(start.driver);
  // The callback saves through session_, so doQuit() has to run while the session is still alive,
  // as quit() does. A driver made by driver() gets no such callback.
  driver_->onQuit = [this] { session_->save("quit"); };
}

GameHarness::~GameHarness() {
  // Reset by hand, the driver before the session it refers to, so that the singletons below are
  // reset only once both are gone.
  driver_.reset();
  session_.reset();
  // A saved game outlives its session; nothing of it may reach the next test.
  game_.reset();
  if (!dataDir_.empty()) GameData::resetInstance();
  // Also true for a plain harness whose driver() made a clock.
  if (clock_) {
    setDateClock(nullptr);
    MyAdController::resetInstance();
  }
}

ScriptDriver& GameHarness::driver() {
  if (!driver_) {
    // Starts from the current date clock's time, so making the driver does not jump the date.
    if (!clock_) clock_ = std::make_shared<ScriptClock>(dateClock().now());
    driver_ = std::make_unique<ScriptDriver>(*session_, clock_);
  }
  return *driver_;
}

SaveInfo& GameHarness::save() { return *GameData::Instance().saveInfo; }

void GameHarness::quit() {
  if (driver_) driver_->doQuit();
  driver_.reset();
  session_.reset();
  game_.reset();
}

void GameHarness::restart(int64_t awaySeconds) {
  quit();
  // Moved on after the old run has ended and before the store opens: restart(3600) opens it one
  // hour after the time at which the game quit.
  clock_->advance(awaySeconds);
  openSaved();
}

FightController& GameHarness::fight() { return *world().fight; }
WqController& GameHarness::wq() { return *world().wq; }
Level& GameHarness::level(int id) { return *world().level(id); }

void GameHarness::run(double seconds, double dt) { engine().run(seconds, dt); }

void GameHarness::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) engine().frame(dt);
}

void GameHarness::joystick(const glm::vec2& v, double seconds) {
  world().joystick->setExternalInput(v);
  run(seconds);
  // Set after the last frame of run(), so no frame has yet run with the stick released.
  world().joystick->setExternalInput(glm::vec2(0));
}

bool GameHarness::click(const char* path) {
  GameObject* o = world().canvas ? world().canvas->find(path) : nullptr;
  Button* b = o ? o->getComponent<Button>() : nullptr;
  // A missing canvas, path or Button and a disabled button all give false, and nothing is clicked.
  if (!b || !b->isInteractable()) return false;
  b->invokeClick();
  return true;
}

void GameHarness::startFight(int levelId, int difficulty) {
  session_->startFight(levelId, difficulty);
}

Content GameHarness::shippedContent() {
  std::string error;
  std::optional<Content> c = Content::load(Content::defaultDir(), error);
  if (!c) throw std::runtime_error(error);  // fails the test that asked for it
  return std::move(*c);
}

Content GameHarness::smallContent(std::vector<WaveDef> waves) {
  Content c;
  WeaponDef w;
  w.id = 1;
  w.ad = 10;
  w.as = 0.5f;
  w.danJia = 3;
  w.reload = 2;
  w.adRate = 0;
  w.asRate = 0;
  w.projectile = "shot";
  c.weapons.push_back(w);
  ProjectileDef p;
  p.name = "shot";
  p.speed = 60;
  p.accuracy = 100;
  p.radius = 1;
  c.projectiles.push_back(p);
  MonsterDef m;
  m.id = 1;
  m.hp = 10;
  m.speed = 2;
  c.monsters.push_back(m);
  // Level 1 goes in before level 0; both get the same path and their own copy of the waves, and
  // differ only in id and angle.
  for (int id : {1, 0}) {
    LevelDef l;
    l.id = id;
    l.angle = id == 1 ? 0.0f : 180.0f;
    l.path = {{0, 1, 0}, {0, 1, 20}};
    l.radii = {0, 0};
    l.waves = waves;
    c.levels.push_back(l);
  }
  for (int i = 0; i < 4; ++i) c.skills.push_back({i, 10, 0.1f});
  c.strike.ad = 100;
  c.islandRadius = 40;
  return c;
}

// The pointers are borrowed from the fight's list, so collect them again after running frames. No
// fight gives an empty result.
std::vector<Monster*> liveMonsters() {
  std::vector<Monster*> out;
  if (FightController* f = link::fightController())
    for (auto& m : f->monsterInstanceList)
      if (m) out.push_back(m.get());
  return out;
}

int countObjects(Engine& e, const char* prefix) {
  int n = 0;
  std::string p(prefix);
  // A std::function, since the lambda has to call itself by name to go down the tree.
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    // Matches at position 0 only: "shot" counts "shot_2" but not "big_shot".
    if (o.name().rfind(p, 0) == 0) ++n;
    for (auto& c : o.children()) walk(*c);
  };
  for (auto& r : e.roots()) walk(*r);
  return n;
}

// Gives 0 for no save, no list or an unknown id, the same as for no progress.
int achievement(int id) {
  auto& s = GameData::Instance().saveInfo;
  if (!s || !s->achvTa.list) return 0;
  for (auto& a : *s->achvTa.list)
    if (a.id == id) return a.Count.get();
  return 0;
}

// Compare the result with the pending values: the two final ones never come out of here.
game::GameStatus outcome(game::GameStatus s) {
  using game::GameStatus;
  if (s == GameStatus::GameOver_胜利) return GameStatus::GameOver_pre胜利;
  if (s == GameStatus::GameOver_失败) return GameStatus::GameOver_pre失败;
  return s;
}

}  // namespace qb::test
