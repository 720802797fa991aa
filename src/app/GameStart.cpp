#include "app/GameStart.h"

#include "game/i18n/MyI18N.h"

namespace qb::app {

std::unique_ptr<GameStart> GameStart::open(const CommonOptions& common, std::string& error) {
  // checkOptions located it before the mode ran; a caller without it locates it here.
  auto config = common.config ? common.config : game::GameConfig::locate(common.configPath, error);
  if (!config) return nullptr;
  const auto dir = engine::resolveDataDir(common.dataDir, error);
  if (dir.empty()) return nullptr;
  auto game = game::SavedGame::open(dir, *config, common.lang, error);
  if (!game) return nullptr;
  std::unique_ptr<GameStart> start(new GameStart());
  start->game_ = std::move(game);
  return start;
}

void GameStart::applyLanguage(const CommonOptions& common) {
  if (common.language) game::MyI18N::Instance().change(*common.language);
}

}  // namespace qb::app
