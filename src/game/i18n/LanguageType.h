#pragma once
// The languages the game ships in. The values are stored ("LanguageType" preference) and
// index the settings screen's language buttons, so they never change.
#include <array>
#include <optional>
#include <string_view>

namespace qb::game {

enum class LanguageType : int {
  English = 0,
  Chinese = 1,
  German = 2,
  Spanish = 3,
  Portuguese = 4,
  French = 5,
  Japanese = 6,
  Korean = 7,
};

inline constexpr int kLanguageTypeCount = 8;

inline constexpr std::array<LanguageType, kLanguageTypeCount> kAllLanguageTypes = {
    LanguageType::English,    LanguageType::Chinese, LanguageType::German,   LanguageType::Spanish,
    LanguageType::Portuguese, LanguageType::French,  LanguageType::Japanese, LanguageType::Korean};

// The enumeration's name, which is also the name of the language's text table.
std::string_view languageTypeName(LanguageType type);
// The language's name in itself, for the language buttons ("Deutsch", "한국어").
std::string_view languageTypeNativeName(LanguageType type);
std::optional<LanguageType> languageTypeFromInt(int value);
// The enumeration's name, any letter case ("korean"); none for anything else.
std::optional<LanguageType> languageTypeFromName(std::string_view name);
// The language the game starts in for a device locale ("zh-Hant-TW", "de_DE.UTF-8", "it"):
// one of ours when the locale's language is, English otherwise.
LanguageType languageTypeForLocale(std::string_view locale);

}  // namespace qb::game
