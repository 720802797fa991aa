#pragma once
// The language choice kept in the game's preferences store. The store must outlive the
// language service built with this (the game installs both at start-up).
#include <optional>
#include <string>

#include "engine/storage/Preferences.h"
#include "game/i18n/LanguageStore.h"

namespace qb::game {

class PreferencesLanguageStore final : public LanguageStore {
 public:
  explicit PreferencesLanguageStore(engine::Preferences& prefs) : prefs_(prefs) {}

  std::optional<int> getInt(const std::string& key) const override;
  void setInt(const std::string& key, int value) override;

 private:
  engine::Preferences& prefs_;
};

}  // namespace qb::game
