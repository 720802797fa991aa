#include "game/state/SaveStore.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/state/GameData.h"
#include "game/state/SaveText.h"

namespace qb::game {
using engine::Log;

SaveStore::SaveStore(engine::Preferences& prefs, SaveCipher cipher, std::string entryKey)
    : prefs_(prefs), cipher_(cipher), key_(std::move(entryKey)) {}

std::string SaveStore::encode(const SaveInfo& s) const {
  writeSaveText(s, text_);
  return cipher_.encrypt(text_);
}

std::optional<SaveInfo> SaveStore::decode(std::string_view value, std::string& error) const {
  auto text = cipher_.decrypt(value, error);
  if (!text) return std::nullopt;
  return readSaveText(*text, error);
}

std::optional<SaveInfo> SaveStore::decodeLogged(std::string_view value, std::string& error) const {
  auto text = cipher_.decrypt(value, error);
  if (!text) return std::nullopt;
  auto info = readSaveText(*text, error);
  if (info) Log::info(*text);
  return info;
}

bool SaveStore::keepAside(std::string_view value) {
  const std::string prefix = asidePrefix();
  for (const auto& k : prefs_.keys())
    if (k.starts_with(prefix) && prefs_.getString(k) == value) return true;  // kept already
  const int now = GameData::getNowSecond();
  std::string k = fmt::format("{}{}", prefix, now);
  for (int n = 1; prefs_.hasKey(k); ++n) k = fmt::format("{}{}-{}", prefix, now, n);
  if (!prefs_.setString(k, value)) {
    Log::error(fmt::format("Could not keep the unreadable save aside: {}", prefs_.lastError()));
    return false;
  }
  Log::error(fmt::format("The unreadable save entry is kept aside as \"{}\"", k));
  return true;
}

SaveStore::Loaded SaveStore::load() {
  Loaded out;
  lastGood_.clear();
  if (!prefs_.hasKey(key_)) return out;
  Log::info("有存档");
  const std::optional<std::string> value = prefs_.getString(key_);
  std::string why = "it is not a text value";
  if (value) {
    if (value->empty()) return out;
    if ((out.info = decodeLogged(*value, why))) {
      out.source = Source::Entry;
      lastGood_ = *value;
      return out;
    }
  }
  Log::error(fmt::format("The save entry cannot be read: {}", why));
  if (value) keepAside(*value);
  if (auto prev = prefs_.getString(previousKey()); prev && !prev->empty()) {
    if ((out.info = decodeLogged(*prev, why))) {
      Log::info("Recovered the previous good save");
      out.source = Source::Previous;
      lastGood_ = *prev;
      return out;
    }
    Log::error(fmt::format("The previous save cannot be read either: {}", why));
    keepAside(*prev);
  }
  Log::error("No readable save: starting a new game");
  return out;
}

bool SaveStore::store(const SaveInfo& s) {
  hex_ = encode(s);
  bool ok = lastGood_.empty() ? prefs_.setString(key_, hex_)
                              : prefs_.setStrings({{previousKey(), lastGood_}, {key_, hex_}});
  if (!ok) {
    Log::error(fmt::format("The game could not be saved: {}", prefs_.lastError()));
    return false;
  }
  lastGood_.swap(hex_);
  return true;
}

}  // namespace qb::game
