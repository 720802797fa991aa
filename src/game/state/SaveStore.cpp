#include "game/state/SaveStore.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/state/GameData.h"
#include "game/state/SaveText.h"

namespace qb::game {
using engine::Log;
using Entry = engine::Preferences::Entry;

namespace {
const char* kindOf(Entry::Type t) {
  switch (t) {
    case Entry::Type::Integer:
      return "an integer";
    case Entry::Type::Real:
      return "a real number";
    case Entry::Type::Blob:
      return "a blob";
    case Entry::Type::Null:
      return "null";
    default:
      return "text";
  }
}

bool sameEntry(const Entry& a, const Entry& b) {
  return a.type == b.type && a.bytes == b.bytes && a.integer == b.integer &&
         (a.real == b.real || (a.real != a.real && b.real != b.real));
}
}  // namespace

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

SaveStore::Verdict SaveStore::judge(const std::string& key) const {
  Verdict v;
  if (!prefs_.read(key, v.entry)) {
    v.present = true;
    v.storeFailed = true;
    v.why = prefs_.lastError();
    return v;
  }
  if (v.entry.type == Entry::Type::Absent) return v;
  if (v.entry.type != Entry::Type::Text) {
    v.present = true;
    v.why = fmt::format("it is not a text value but {}", kindOf(v.entry.type));
    return v;
  }
  if (v.entry.bytes.empty()) return v;
  v.present = true;
  auto text = cipher_.decrypt(v.entry.bytes, v.why);
  if (!text) return v;
  if ((v.info = readSaveText(*text, v.why))) v.text = std::move(*text);
  return v;
}

bool SaveStore::keepAside(const std::string& key) {
  Entry value;
  if (!prefs_.read(key, value)) {
    Log::error(fmt::format("Could not keep the unreadable save aside: {}", prefs_.lastError()));
    return false;
  }
  if (value.type == Entry::Type::Absent) return true;  // nothing left to lose
  const std::string prefix = asidePrefix();
  for (const auto& k : prefs_.keys()) {
    Entry kept;
    if (k.starts_with(prefix) && prefs_.read(k, kept) && sameEntry(kept, value))
      return true;  // kept already
  }
  const int now = GameData::getNowSecond();
  std::string k = fmt::format("{}{}", prefix, now);
  for (int n = 1; prefs_.hasKey(k); ++n) k = fmt::format("{}{}-{}", prefix, now, n);
  if (!prefs_.setEntry(k, value)) {
    Log::error(fmt::format("Could not keep the unreadable save aside: {}", prefs_.lastError()));
    return false;
  }
  Log::error(fmt::format("The unreadable save entry is kept aside as \"{}\"", k));
  return true;
}

SaveStore::Loaded SaveStore::peek() const { return const_cast<SaveStore*>(this)->choose(false); }

SaveStore::Loaded SaveStore::load() { return choose(true); }

SaveStore::Loaded SaveStore::choose(bool keep) {
  Loaded out;
  if (keep) {
    lastGood_.clear();
    protect_.clear();
  }
  // What was found is for debugging (--verbose); what is wrong the player sees.
  auto say = [&](bool error, const std::string& line) {
    if (!keep) return;
    if (error)
      Log::error(line);
    else
      Log::detail(line);
  };
  Verdict entry = judge(key_);
  if (entry.entry.type != Entry::Type::Absent || entry.storeFailed) say(false, "有存档");
  if (entry.info) {
    say(false, entry.text);
    out.info = std::move(entry.info);
    out.source = Source::Entry;
    if (keep) {
      lastGood_ = std::move(entry.entry.bytes);
      // The first save writes the backup over an unusable one.
      if (Verdict prev = judge(previousKey()); prev.present && !prev.info) {
        Log::error(fmt::format("The previous save cannot be read: {}", prev.why));
        if (!keepAside(previousKey())) protect_.push_back(previousKey());
      }
    }
    return out;
  }
  if (entry.present) {
    out.problem = fmt::format("the save entry cannot be read: {}", entry.why);
    say(true, fmt::format("The save entry cannot be read: {}", entry.why));
    // Kept before the first save can replace it; retried then if it fails now.
    if (keep && !keepAside(key_)) protect_.push_back(key_);
  }
  Verdict prev = judge(previousKey());
  if (prev.info) {
    say(false, prev.text);
    say(false, entry.present ? "Recovered the previous good save"
                             : "The save entry is missing or empty: recovered the previous good "
                               "save");
    out.info = std::move(prev.info);
    out.source = Source::Previous;
    if (keep) lastGood_ = std::move(prev.entry.bytes);
    return out;
  }
  if (prev.present) {
    out.problem += fmt::format("{}the previous save cannot be read: {}",
                               out.problem.empty() ? "" : "; ", prev.why);
    say(true, fmt::format("The previous save cannot be read either: {}", prev.why));
    // The second save writes the backup over it.
    if (keep && !keepAside(previousKey())) protect_.push_back(previousKey());
  }
  if (entry.present || prev.present) say(true, "No readable save: starting a new game");
  return out;
}

bool SaveStore::store(const SaveInfo& s) {
  for (auto it = protect_.begin(); it != protect_.end();) {
    if (!keepAside(*it)) {
      Log::error("The game is not saved: an unreadable save entry could not be kept aside");
      return false;
    }
    it = protect_.erase(it);
  }
  hex_ = encode(s);
  bool ok = lastGood_.empty() ? prefs_.setString(key_, hex_)
                              : prefs_.setStrings({{previousKey(), lastGood_}, {key_, hex_}});
  if (!ok) {
    // Every 10 s the same reason would bury the rest of the log; a new one is said.
    if (prefs_.lastError() != failure_)
      Log::error(fmt::format("The game could not be saved: {}", prefs_.lastError()));
    failure_ = prefs_.lastError();
    return false;
  }
  if (!failure_.empty()) Log::info("The game is saved again");
  failure_.clear();
  lastGood_.swap(hex_);
  return true;
}

}  // namespace qb::game
