/*
 * Saves the game at real-time intervals; the save time is stamped before the store is checked, so
 * a skipped save waits another full kSaveSeconds.
 */
#include "game/world/SaveKeeper.h"

#include "engine/core/Time.h"
#include "game/state/GameData.h"

namespace qb::game {

void SaveKeeper::update() {
  const double now = engine::Time::realtimeSinceStartup();
  if (now - refreshLastTime <= kLookSeconds) return;
  refreshLastTime = now;
  if (now - refreshLastTime2 <= kSaveSeconds) return;
  refreshLastTime2 = now;
  GameData& gd = GameData::Instance();
  if (!gd.saveStore() || !gd.saveInfo) return;
  gd.saveData();
  ++saves;
}

}  // namespace qb::game
