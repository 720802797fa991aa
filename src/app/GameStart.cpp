/*
 * Opens the saved game in steps (configuration, data folder, store) and stops at the first that
 * fails, with null and an exit code. It also reports progress that could not be saved and applies
 * a chosen language.
 */
#include "app/GameStart.h"

#include <cstdio>

#include "game/i18n/MyI18N.h"
#include "game/state/GameData.h"

namespace qb::app {

std::unique_ptr<GameStart> GameStart::open(const CommonOptions& common, std::string& error,
                                           int* exitCode) {
  // checkOptions located it before the mode ran; a caller without it locates it here.
  auto refused = [&](int code) -> std::unique_ptr<GameStart> {
    if (exitCode) *exitCode = code;
    return nullptr;
  };
  auto config = common.config ? common.config : game::GameConfig::locate(common.configPath, error);
  if (!config) return refused(kExitCannotRun);
  const auto dir = engine::resolveDataDir(common.dataDir, error);
  if (dir.empty()) return refused(kExitCannotRun);
  bool inUse = false;
  auto game = game::SavedGame::open(dir, *config, common.lang, error, &inUse);
  // Only a folder held by another game gives kInUseExit; other failures to open give
  // kExitCannotRun.
  if (!game) return refused(inUse ? game::SavedGame::kInUseExit : kExitCannotRun);
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<GameStart> start(new GameStart());
  start->game_ = std::move(game);
  return start;
}

int reportUnsaved() {
  std::fprintf(stderr, "Quillbar: the game ends with progress that could not be saved: %s\n",
               game::GameData::Instance().saveFailure().c_str());
  return GameStart::kUnsavedExit;
}

void GameStart::applyLanguage(const CommonOptions& common) {
  if (common.language) game::MyI18N::Instance().change(*common.language);
}

}  // namespace qb::app
