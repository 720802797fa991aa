/*
 * Plays one fight or endless run without a window and reports the outcome as a struct or a JSON
 * line. The options are checked and the session built first, then frames are stepped until the
 * game status shows an end or the simulated time runs out. The counters are read right after that,
 * before the optional results step presses Back and changes the status. A failed start returns
 * early with ok false and an error text, which toJson then writes instead of the figures.
 */
#include "game/automation/Autoplay.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/AimBot.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/WqController.h"
#include "game/screens/MainUI.h"
#include "game/screens/OpenUI.h"
#include "game/session/GameSession.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

std::string AutoplayResult::toJson() const {
  // The error may carry a path or a content line: nlohmann escapes it (and bad UTF-8).
  if (!ok)
    return nlohmann::json{{"result", "error"}, {"error", error}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Each optional part below ends in a comma and the last part, which is written for every run,
  // closes the object, so leaving a part out keeps the JSON valid. The strings put in unescaped
  // are the fixed words runAutoplay sets.
  std::string s = fmt::format(
      "{{\"result\":\"{}\",\"level\":{},\"difficulty\":{},\"wave\":{},\"waves\":{},"
      "\"kills\":{},\"killMoney\":{},\"jidiHp\":{},",
      result, level, difficulty, wave, waves, kills, killMoney, jidiHp);
  if (endless)
    s += fmt::format("\"endedBy\":\"{}\",\"liveMonsters\":{},\"cap\":{},", endedBy, liveMonsters,
                     cap);
  if (throughResults)
    s += fmt::format(
        "\"resultsShown\":{},\"rewards\":{{\"money\":{},\"diamond\":{}}},\"afterBack\":\"{}\",",
        resultsShown, paidMoney, paidDiamond, afterBack);
  s += fmt::format(
      "\"shots\":{},\"skillUses\":{},\"simSeconds\":{:.2f},\"frames\":{},\"wallSeconds\":{:.3f}}}",
      shots, skillUses, simSeconds, frames, wallSeconds);
  return s;
}

namespace {

const char* statusName(GameStatus s) {
  switch (s) {
    case GameStatus::MianCity:
      return "MianCity";
    case GameStatus::SelectLevel:
      return "SelectLevel";
    case GameStatus::Fight:
      return "Fight";
    case GameStatus::GameOver_胜利:
      return "GameOver_victory";
    case GameStatus::GameOver_失败:
      return "GameOver_defeat";
    default:
      return "other";
  }
}

// A finger on the middle of a button, pressed and let go over two frames.
void press(Engine& engine, Button& b, double dt) {
  auto* es = engine.system<EventSystem>();
  if (!es) return;
  // The centre of the bounds is also the centre of a rotated rect, so the press lands mid-button
  // either way.
  const Rect r = ui::rectOf(b.gameObject()).screenRect();
  const glm::vec2 c = (r.min + r.max) * 0.5f;
  es->pointerDown(0, c);
  engine.frame(dt);
  es->pointerUp(0, c);
  engine.frame(dt);
}

// The results come with the overlay's next refresh; the panel slides in, then Back.
void playResults(Engine& engine, AutoplayResult& r, double dt) {
  GameData& gd = GameData::Instance();
  MainUI* ui = gd.MainUi.get();
  if (!ui) {
    r.afterBack = "no overlay";
    return;
  }
  auto open = [ui] { return ui->sl_openUI && ui->sl_openUI->isOpen(); };
  // Bounded, so a panel that does not open within 5 s ends the wait with resultsShown false and
  // afterBack empty.
  const double until = engine.time().realtime + 5.0;
  while (!open() && engine.time().realtime < until) engine.frame(dt);
  r.resultsShown = open();
  r.paidMoney = ui->paidMoney();
  r.paidDiamond = ui->paidDiamond();
  if (!r.resultsShown || !ui->sl_backButton) return;
  press(engine, *ui->sl_backButton, dt);
  // Gives the status change that follows Back a second to happen before it is read.
  engine.run(1.0, dt);
  r.afterBack = statusName(gd.gameStatus);
}

}  // namespace

AutoplayResult runAutoplay(const AutoplayOptions& o) {
  auto wallStart = std::chrono::steady_clock::now();
  AutoplayResult r;
  r.endless = o.endless;
  // An endless run ignores the level and difficulty options and is looked up as level 0, which is
  // why the difficulty check further down skips it.
  r.level = o.endless ? 0 : o.level;
  r.difficulty = o.endless ? 1 : o.difficulty;
  // The engine refuses such a frame, so the fight would never move and never end.
  if (!std::isfinite(o.dt) || o.dt <= 0 || o.dt > 1) {
    r.ok = false;
    r.error = "the frame time must be above 0 and at most 1 s";
    return r;
  }
  GameSessionOptions so;
  so.player = o.player;
  so.seed = o.seed;
  so.contentDir = o.contentDir;
  so.dt = o.dt;
  so.savedGame = o.savedGame;
  so.config = o.config;
  so.viewed = false;
  std::optional<Content> content = GameSession::loadContent(so, r.error);
  if (!content) {
    r.ok = false;
    return r;
  }
  GameSession session(std::move(*content), so);
  Engine& engine = session.engine();
  GameWorld& world = session.world();
  Level* lv = world.level(r.level);
  if (!lv || !world.fight || !world.wq) {
    r.ok = false;
    r.error = fmt::format("no level {}", r.level);
    return r;
  }
  if (!o.endless && (o.difficulty < 1 || o.difficulty > 5)) {
    r.ok = false;
    r.error = "difficulty must be 1..5";
    return r;
  }
  if (MainUI* ui = GameData::Instance().MainUi.get()) {
    if (o.fastForward) ui->setFastForward(true, false);
    ui->holdResults = !o.throughResults;
  }
  AimBot* bot = nullptr;
  // The bot gets its own number derived from the run's seed, so equal options give it an equal
  // one: seed 1 gives 7936.
  if (o.bot) bot = &session.addBot({o.aimQuality, o.useSkills, o.seed * 7919 + 17});
  FightController& fc = *world.fight;
  const bool started =
      o.endless ? session.startEndless(o.endlessStart) : session.startFight(r.level, o.difficulty);
  // A level that exists can still refuse to start, so this is checked apart from the lookup above.
  if (!started) {
    r.ok = false;
    r.error = fmt::format("level {} cannot be fought", r.level);
    return r;
  }

  GameData& gd = GameData::Instance();
  double limit = o.maxSeconds > 0 ? o.maxSeconds : (o.endless ? 600.0 : 3600.0);
  double start = engine.time().time;
  uint64_t frame0 = engine.time().frameCount;
  // The save's fire count may hold shots from earlier fights, so the run's own shots are a
  // difference: 1200 before and 1350 after give 150. Without an entry beforehand the base stays 0.
  int shots0 = 0;
  if (gd.saveInfo && gd.saveInfo->achvTa.list)
    for (auto& a : *gd.saveInfo->achvTa.list)
      if (a.id == AchvId::kFireCount) shots0 = a.Count.get();
  while (true) {
    engine.frame(o.dt);
    GameStatus st = gd.gameStatus;
    // The end states are tested before the time limit, so a win on the very last frame counts as a
    // victory. The pre states end the loop too, before the results are up.
    if (st == GameStatus::GameOver_pre胜利 || st == GameStatus::GameOver_胜利) {
      r.result = "victory";
      break;
    }
    if (st == GameStatus::GameOver_pre失败 || st == GameStatus::GameOver_失败) {
      r.result = "defeat";
      // Set for a lost level as well, but toJson writes endedBy for endless runs only.
      r.endedBy = "cap";
      break;
    }
    if (engine.time().time - start >= limit) {
      r.result = o.endless ? "survived" : "timeout";
      r.endedBy = "time";
      break;
    }
  }
  r.simSeconds = engine.time().time - start;
  r.frames = engine.time().frameCount - frame0;
  // CurWave counts from 0, while the report counts from 1.
  r.wave = fc.CurWave.get() + 1;
  r.waves = static_cast<int>(lv->monsterWapperList.size());
  r.kills = fc.KillCount.get();
  r.killMoney = fc.KillMoneyCount.get();
  r.jidiHp = gd.JidiHp.get();
  r.liveMonsters = static_cast<int>(fc.liveCount());
  r.cap = fc.wuJinCap();
  if (gd.saveInfo && gd.saveInfo->achvTa.list)
    for (auto& a : *gd.saveInfo->achvTa.list)
      if (a.id == AchvId::kFireCount) r.shots = a.Count.get() - shots0;
  r.skillUses = bot ? bot->skillUses() : 0;
  r.throughResults = o.throughResults;
  // A run stopped by the time limit is still being fought, so there are no results to wait for.
  if (o.throughResults && r.result != "timeout" && r.result != "survived")
    playResults(engine, r, o.dt);
  // Covers the whole call, with content loading and the results step, whereas simSeconds and
  // frames cover only the fight loop.
  r.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return r;
}

}  // namespace qb::game
