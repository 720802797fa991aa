/*
 * Converts the language enumeration to and from its number and name, and picks a language for a
 * device locale. Both name arrays are indexed by the enumeration's value, so their order must
 * match it. Unknown numbers and names give an empty optional, while an unknown locale gives
 * English.
 */
#include "game/i18n/LanguageType.h"

#include <cctype>
#include <string>

namespace qb::game {
namespace {
constexpr std::array<std::string_view, kLanguageTypeCount> kNames = {
    "English", "Chinese", "German", "Spanish", "Portuguese", "French", "Japanese", "Korean"};
constexpr std::array<std::string_view, kLanguageTypeCount> kNativeNames = {
    "English", "中文", "Deutsch", "Español", "Português", "Français", "日本語", "한국어"};

std::string lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, which a plain char of a UTF-8
  // text can be, hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::string_view languageTypeName(LanguageType type) {
  // at() throws std::out_of_range for a value cast from outside 0..7.
  return kNames.at(static_cast<size_t>(type));
}

std::string_view languageTypeNativeName(LanguageType type) {
  return kNativeNames.at(static_cast<size_t>(type));
}

std::optional<LanguageType> languageTypeFromInt(int value) {
  if (value < 0 || value >= kLanguageTypeCount) return std::nullopt;
  return static_cast<LanguageType>(value);
}

std::optional<LanguageType> languageTypeFromName(std::string_view name) {
  const std::string n = lower(name);
  for (LanguageType t : kAllLanguageTypes)
    if (lower(languageTypeName(t)) == n) return t;
  return std::nullopt;
}

LanguageType languageTypeForLocale(std::string_view locale) {
  // The language is the locale's first part: "zh" of "zh-Hant-TW", "pt" of "pt_BR.UTF-8",
  // "chinese" of "Chinese (Traditional)".
  const size_t end = locale.find_first_of("-_.@ (");
  // Without a separator, end is npos and substr keeps the whole text, so "it" stays "it" and ends
  // at English.
  const std::string lang = lower(locale.substr(0, end));
  struct Match {
    // Rows with a single three-letter code repeat it, because a slot left empty would match an
    // empty locale.
    std::string_view codes[4];
    LanguageType type;
  };
  // ISO 639-1, both ISO 639-2 forms, and the English name.
  static constexpr Match kMatches[] = {
      {{"zh", "zho", "chi", "chinese"}, LanguageType::Chinese},
      {{"de", "deu", "ger", "german"}, LanguageType::German},
      {{"es", "spa", "spa", "spanish"}, LanguageType::Spanish},
      {{"pt", "por", "por", "portuguese"}, LanguageType::Portuguese},
      {{"fr", "fra", "fre", "french"}, LanguageType::French},
      {{"ja", "jpn", "jpn", "japanese"}, LanguageType::Japanese},
      {{"ko", "kor", "kor", "korean"}, LanguageType::Korean},
  };
  for (const Match& m : kMatches)
    for (std::string_view code : m.codes)
      if (lang == code) return m.type;
  // Also "chinesesimplified" / "chinesetraditional", as some platforms spell them.
  if (lang.starts_with("chinese")) return LanguageType::Chinese;
  return LanguageType::English;
}

}  // namespace qb::game
