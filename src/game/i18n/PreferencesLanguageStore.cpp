#include "game/i18n/PreferencesLanguageStore.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"

namespace qb::game {

std::optional<int> PreferencesLanguageStore::getInt(const std::string& key) const {
  std::optional<int64_t> v = prefs_.getInt(key);
  if (!v) return std::nullopt;
  // Out of range stays out of range, so the caller sees a value that is no language.
  return static_cast<int>(std::clamp<int64_t>(*v, INT_MIN, INT_MAX));
}

void PreferencesLanguageStore::setInt(const std::string& key, int value) {
  if (!prefs_.setInt(key, value))
    engine::Log::errorf("error , cannot store {}: {}", key, prefs_.lastError());
}

}  // namespace qb::game
