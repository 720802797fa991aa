/*
 * Drops the game state of the last start, puts the given clock in place and opens the saved game,
 * then builds a session and its driver; an empty start comes back when the store or the content is
 * refused.
 */
#include "game/automation/SavedGameStart.h"

#include "engine/core/Clock.h"
#include "game/services/MyAdController.h"
#include "game/state/GameData.h"

namespace qb::game {

SavedGameStart SavedGameStart::open(const SavedGameStartOptions& options,
                                    std::shared_ptr<ScriptClock> clock, std::string& error) {
  GameData::resetInstance();
  MyAdController::resetInstance();
  engine::setDateClock(clock);
  SavedGameStart start;
  start.saved = SavedGame::open(options.dataDir, options.config, options.lang, error);
  if (!start.saved) return {};
  GameSessionOptions so;
  so.savedGame = true;
  so.viewed = options.viewed;
  so.seed = options.seed;
  so.contentDir = options.contentDir;
  auto content = GameSession::loadContent(so, error);
  if (!content) return {};
  start.session = std::make_unique<GameSession>(std::move(*content), so);
  start.session->showCity();
  start.session->wake();
  // Last, since the driver keeps a reference to the session and follows its engine.
  start.driver = std::make_unique<ScriptDriver>(*start.session, std::move(clock));
  return start;
}

}  // namespace qb::game
