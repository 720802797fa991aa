#include "app/GameStart.h"

namespace qb::app {

std::unique_ptr<GameStart> GameStart::open(const CommonOptions& common, std::string& error) {
  auto config = game::GameConfig::locate(common.configPath, error);
  if (!config) return nullptr;
  const auto dir = engine::resolveDataDir(common.dataDir, error);
  if (dir.empty()) return nullptr;
  auto game = game::SavedGame::open(dir, *config, common.lang, error);
  if (!game) return nullptr;
  std::unique_ptr<GameStart> start(new GameStart());
  start->game_ = std::move(game);
  return start;
}

}  // namespace qb::app
