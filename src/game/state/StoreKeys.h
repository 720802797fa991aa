#pragma once
// Every name the game keeps in the preferences store besides the save entry itself, in one
// list: the configuration refuses a save entry key that would land on any of them. A new
// entry of the game gets its name here.
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Preferences.h"

namespace qb::game::storekeys {

inline constexpr std::string_view kLanguage = "LanguageType";
// The player's screen motion choice (MotionChoice).
inline constexpr std::string_view kScreenShake = "ScreenShake";
inline constexpr std::string_view kReducedMotion = "ReducedMotion";
// After the save entry's key: its backup, and the entries kept aside because they could not
// be read (followed by the time they were set aside).
inline constexpr std::string_view kPreviousSuffix = ".previous";
inline constexpr std::string_view kAsideInfix = ".unreadable.";

struct Reserved {
  enum class Match { Exact, Suffix, Infix };
  std::string_view name;
  Match match;
  std::string_view what;
};

inline constexpr Reserved kReserved[] = {
    {kLanguage, Reserved::Match::Exact, "the language choice"},
    {kScreenShake, Reserved::Match::Exact, "the screen shake choice"},
    {kReducedMotion, Reserved::Match::Exact, "the reduced motion choice"},
    {engine::Preferences::kProbeKey, Reserved::Match::Exact, "the store's write probe"},
    {kPreviousSuffix, Reserved::Match::Suffix, "the backup of a save"},
    {kAsideInfix, Reserved::Match::Infix, "a save entry kept aside"},
};

// What a key would overwrite, or empty when it is free for the save entry.
constexpr std::string_view reservedUse(std::string_view key) {
  for (const Reserved& r : kReserved) {
    const bool hit = r.match == Reserved::Match::Exact    ? key == r.name
                     : r.match == Reserved::Match::Suffix ? key.ends_with(r.name)
                                                          : key.find(r.name) != key.npos;
    if (hit) return r.what;
  }
  return {};
}

// What a damaged store is searched for, in this order: the save entry, its backup, the
// language choice, the motion choice.
inline std::vector<std::string> salvageOrder(const std::string& entryKey) {
  return {entryKey, entryKey + std::string(kPreviousSuffix), std::string(kLanguage),
          std::string(kScreenShake), std::string(kReducedMotion)};
}

}  // namespace qb::game::storekeys
