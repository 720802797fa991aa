#include "game/session/SavedGame.h"

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "game/i18n/LanguageType.h"
#include "game/i18n/MyI18N.h"
#include "game/i18n/PreferencesLanguageStore.h"
#include "game/state/GameData.h"
#include "game/state/StoreKeys.h"

namespace qb::game {

std::unique_ptr<SavedGame> SavedGame::open(const std::filesystem::path& dataDir,
                                           const GameConfig& config, const std::string& lang,
                                           std::string& error, bool* inUse) {
  if (inUse) *inUse = false;
  // Taken before the store is touched: a second game on the folder reads and writes nothing.
  auto locked = engine::Service<engine::FolderLocker>::get().lock(dataDir);
  if (!locked.lock) {
    error = locked.why;
    if (inUse) *inUse = locked.inUse;
    return nullptr;
  }
  // A damaged store is set aside here, before anything reads it as empty or writes into it.
  auto prefs = engine::Preferences::openChecked(
      engine::preferencesFile(dataDir), storekeys::salvageOrder(config.saveEntryKey), error);
  if (!prefs) return nullptr;
  std::unique_ptr<SavedGame> game(new SavedGame());
  game->lock_ = std::move(locked.lock);
  game->config_ = config;
  game->prefs_ = std::move(prefs);
  GameData& gd = GameData::Instance();
  if (!gd.bindStorage(*game->prefs_, game->config_, error)) {
    gd.unbindStorage();
    return nullptr;
  }
  gd.loadData();

  // The language service reads its choice from the same store; build it afresh on it.
  engine::Service<LanguageStore>::emplace<PreferencesLanguageStore>(*game->prefs_);
  MyI18N::resetInstance();
  if (!lang.empty()) {
    if (auto type = languageTypeFromName(lang))
      MyI18N::Instance().change(*type);
    else
      engine::Log::errorf("--lang {}: not a language of the game; keeping the current one", lang);
  }
  return game;
}

SavedGame::~SavedGame() {
  MyI18N::resetInstance();
  engine::Service<LanguageStore>::reset();
  GameData::Instance().unbindStorage();
  prefs_.reset();  // the store closes before the folder is free again
}

}  // namespace qb::game
