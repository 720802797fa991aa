#include "app/GameStart.h"

#include "engine/core/Log.h"
#include "game/i18n/LanguageType.h"
#include "game/i18n/MyI18N.h"
#include "game/i18n/PreferencesLanguageStore.h"
#include "game/state/GameData.h"
#include "game/state/StoreKeys.h"

namespace qb::app {

std::unique_ptr<GameStart> GameStart::open(const CommonOptions& common, std::string& error) {
  auto config = game::GameConfig::locate(common.configPath, error);
  if (!config) return nullptr;
  const auto dir = engine::resolveDataDir(common.dataDir, error);
  if (dir.empty()) return nullptr;
  // A damaged store is set aside here, before anything reads it as empty or writes into it.
  auto prefs = engine::Preferences::openChecked(
      engine::preferencesFile(dir), game::storekeys::salvageOrder(config->saveEntryKey), error);
  if (!prefs) return nullptr;

  std::unique_ptr<GameStart> start(new GameStart());
  start->config_ = *config;
  start->prefs_ = std::move(prefs);
  game::GameData& gd = game::GameData::Instance();
  if (!gd.bindStorage(*start->prefs_, start->config_, error)) {
    gd.unbindStorage();
    return nullptr;
  }
  gd.loadData();

  // The language service reads its choice from the same store; build it afresh on it.
  engine::Service<game::LanguageStore>::emplace<game::PreferencesLanguageStore>(*start->prefs_);
  game::MyI18N::resetInstance();
  if (!common.lang.empty()) {
    if (auto type = game::languageTypeFromName(common.lang))
      game::MyI18N::Instance().change(*type);
    else
      engine::Log::errorf("--lang {}: not a language of the game; keeping the current one",
                          common.lang);
  }
  return start;
}

GameStart::~GameStart() {
  // Nothing may reach the store through the language service once it is closed.
  game::MyI18N::resetInstance();
  engine::Service<game::LanguageStore>::reset();
  game::GameData::Instance().unbindStorage();
}

}  // namespace qb::app
