/*
 * Pins how LanguageType is derived from a device locale, a name or a number, and how it is written
 * back. Locale matching has a default, English, while lookups by name or number return nothing for
 * unknown input. The numbers matter beyond this enum because they are what the language store
 * keeps.
 */
#include <gtest/gtest.h>

#include "game/i18n/LanguageType.h"

using namespace qb::game;

TEST(LanguageType, DeviceLocaleGivesTheStartLanguage) {
  const std::pair<const char*, LanguageType> cases[] = {
      {"zh-Hant-TW", LanguageType::Chinese},
      {"zh_CN.UTF-8", LanguageType::Chinese},
      {"zh-Hans", LanguageType::Chinese},
      {"ChineseTraditional", LanguageType::Chinese},
      {"Chinese (Simplified)", LanguageType::Chinese},
      {"de_AT", LanguageType::German},
      {"DE", LanguageType::German},
      {"es-419", LanguageType::Spanish},
      {"pt_BR.UTF-8", LanguageType::Portuguese},
      {"fr-CA", LanguageType::French},
      {"fre", LanguageType::French},
      {"ja_JP.eucJP", LanguageType::Japanese},
      {"ko", LanguageType::Korean},
      {"it_IT.UTF-8", LanguageType::English},
      {"en_GB", LanguageType::English},
      {"C", LanguageType::English},
      {"", LanguageType::English},
      {"korea", LanguageType::English},
      {"dev", LanguageType::English},
  };
  // The match is not a plain prefix test: "de_AT" and "DE" give German but "dev" does not, and
  // "korea" gives English although "ko" is Korean.
  for (auto& [locale, expected] : cases)
    EXPECT_EQ(languageTypeForLocale(locale), expected) << locale;
}

TEST(LanguageType, NamesAndValuesRoundTrip) {
  for (LanguageType t : kAllLanguageTypes) {
    // The lookup result may be empty, and an empty one compares unequal to any language, so a
    // failed lookup fails here too.
    EXPECT_EQ(languageTypeFromName(languageTypeName(t)), t);
    EXPECT_EQ(languageTypeFromInt(static_cast<int>(t)), t);
  }
  EXPECT_EQ(languageTypeName(LanguageType::Korean), "Korean");
  EXPECT_EQ(static_cast<int>(LanguageType::Korean), 7);
  EXPECT_EQ(languageTypeFromName("kOrEaN"), LanguageType::Korean);
  EXPECT_FALSE(languageTypeFromName("Italian"));
  EXPECT_FALSE(languageTypeFromInt(-1));
  // The values run from 0 to 7, so 8 is the first one past the end.
  EXPECT_FALSE(languageTypeFromInt(8));
}

TEST(LanguageType, EachLanguageButtonShowsItsNameInItself) {
  const std::pair<LanguageType, std::string_view> cases[] = {
      {LanguageType::English, "English"},      {LanguageType::Chinese, "中文"},
      {LanguageType::German, "Deutsch"},       {LanguageType::Spanish, "Español"},
      {LanguageType::Portuguese, "Português"}, {LanguageType::French, "Français"},
      {LanguageType::Japanese, "日本語"},      {LanguageType::Korean, "한국어"},
  };
  static_assert(std::size(cases) == kAllLanguageTypes.size());
  for (auto& [type, native] : cases) EXPECT_EQ(languageTypeNativeName(type), native);
}
