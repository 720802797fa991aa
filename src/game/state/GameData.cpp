/*
 * Keeps the one game state and moves its save record between memory and a preferences store.
 * bindStorage comes first; loadData then fills saveInfo and saveData writes it back through the
 * same SaveStore. With no store bound the game still runs on a new record in memory, but saveData
 * returns false for it. The battle's plug-ins are held with their owner's life token, so a lookup
 * gives null once the owner is gone.
 */
#include "game/state/GameData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/state/SaveStore.h"

namespace qb::game {
using engine::Log;

namespace {
std::unique_ptr<GameData>& instance() {
  static std::unique_ptr<GameData> i;
  return i;
}
}  // namespace

const DateTime GameData::date2020{2020, 1, 1, 0, 0, 0, 0};

GameData& GameData::Instance() {
  auto& i = instance();
  if (!i) i = std::make_unique<GameData>();
  return *i;
}

// The old object is destroyed here, so references taken from Instance() earlier must not be used
// afterwards.
void GameData::resetInstance() { instance() = std::make_unique<GameData>(); }

GameData::GameData() : qqQun(GameConfig{}.qqQun) {}
GameData::~GameData() = default;

bool GameData::bindStorage(engine::Preferences& prefs, const GameConfig& config,
                           std::string& error) {
  if (!config.validate(error)) return false;  // a configuration built in code is checked too
  // Built before any member changes: a refused key leaves the earlier configuration and store in
  // place.
  auto cipher = SaveCipher::create(config.saveCipherKey, error);
  if (!cipher) return false;
  config_ = config;
  qqQun = config.qqQun;
  store_ = std::make_unique<SaveStore>(prefs, *cipher, config.saveEntryKey);
  unsaved_ = false;
  motion_ = MotionChoice::read(prefs);
  return true;
}

bool GameData::setMotion(const MotionChoice& m) {
  motion_ = m;
  if (!store_) return false;
  if (m.write(store_->preferences())) return true;
  Log::errorf("The motion choice could not be stored: {}", store_->preferences().lastError());
  return false;
}

void GameData::useConfig(const GameConfig& config) {
  config_ = config;
  qqQun = config.qqQun;
}

void GameData::loadData() {
  if (!store_) {
    Log::error("No preferences store is bound: starting a new game that cannot be saved");
    resetSaveInfo();
    return;
  }
  auto loaded = store_->load();
  if (!loaded.info) {
    resetSaveInfo();
    return;
  }
  // Levels are repaired on the loaded record before it replaces the current one, so no screen sees
  // the values from before the repair.
  for (const std::string& line : loaded.info->repairLevels())
    Log::errorf("The save held a level below any the game gives: {}", line);
  // Assigning keeps the record object that screens may refer to; emplace would destroy it first,
  // so it serves only when there is none.
  if (saveInfo)
    *saveInfo = std::move(*loaded.info);
  else
    saveInfo.emplace(std::move(*loaded.info));
}

// Only the store goes: the record, the configuration and the motion choice stay usable in memory.
void GameData::unbindStorage() { store_.reset(); }

bool GameData::saveData() {
  // With no record there is nothing to lose, so this counts as success.
  if (!saveInfo) return true;
  // Stamped before the write so that the stored record carries the time; it moves on even when the
  // save then fails.
  saveInfo->save_lastTime = getNowSecond();
  if (!store_) {
    // playUnsaved silences only the log line; the caller still gets false.
    if (!unsaved_) Log::error("The game could not be saved: no preferences store is bound");
    return false;
  }
  return store_->store(*saveInfo);
}

// Also empty when no store is bound, so the result of saveData is what tells that case apart.
std::string GameData::saveFailure() const { return store_ ? store_->failure() : std::string(); }

void GameData::resetSaveInfo() {
  if (saveInfo)
    *saveInfo = SaveInfo::newGame();
  else
    saveInfo.emplace(SaveInfo::newGame());
}

std::optional<std::string> GameData::Encrypt_UTF8(std::string_view SourceText, std::string_view key,
                                                  std::string& error) {
  auto cipher = SaveCipher::create(key, error);
  if (!cipher) return std::nullopt;
  return cipher->encrypt(SourceText);
}

std::optional<std::string> GameData::DesDecrypt(std::string_view DecryptText, std::string_view sKey,
                                                std::string& error) {
  auto cipher = SaveCipher::create(sKey, error);
  if (!cipher) return std::nullopt;
  return cipher->decrypt(DecryptText, error);
}

// Without an owner there is no token to expire: the source must then outlive its use or be
// unplugged by passing null.
void GameData::plugMainWeapon(const MainWeaponSource* source, const engine::Object* owner) {
  mainWeapon_ = {source, owner ? owner->lifeToken() : nullptr, owner != nullptr};
}

void GameData::plugWallBonus(const WallBonus* bonus, const engine::Object* owner) {
  wallBonus_ = {bonus, owner ? owner->lifeToken() : nullptr, owner != nullptr};
}

const MainWeaponSource* GameData::mainWeapon() const { return mainWeapon_.get(); }
const WallBonus* GameData::wallBonus() const { return wallBonus_.get(); }

void GameData::logNoDialog() { Log::error("GameData: no dialog (myTipUi) is registered"); }

}  // namespace qb::game
