/*
 * Checks which of four environment variables supplies the system locale, and that an installed
 * language service answers until it is reset. Both tests touch process-wide state, so the first
 * restores the environment and the second resets the service.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/device/SystemLanguage.h"

using namespace qb::engine;

TEST(SystemLanguage, EnvironmentFollowsTheCLibraryOrder) {
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang;
    std::string expected;
  };
  const Case cases[] = {
      {"de:en", "fr_FR.UTF-8", nullptr, "ja_JP.UTF-8", "de"},  // LANGUAGE's first entry
      {"", "fr_FR.UTF-8", "ko_KR", "ja_JP.UTF-8", "fr_FR.UTF-8"},
      {nullptr, nullptr, "ko_KR", "ja_JP.UTF-8", "ko_KR"},
      {nullptr, nullptr, nullptr, "zh_TW.UTF-8", "zh_TW.UTF-8"},
      {nullptr, nullptr, nullptr, nullptr, ""},
  };
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  // Copies, because a later setenv may invalidate getenv's pointer; an empty optional means the
  // variable was unset.
  std::optional<std::string> saved[4];
  for (int i = 0; i < 4; ++i)
    if (const char* v = std::getenv(names[i])) saved[i] = v;
  for (const Case& c : cases) {
    const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
    for (int i = 0; i < 4; ++i) {
      // Null unsets the variable while "" sets it empty: in the second row an empty LANGUAGE falls
      // through to LC_ALL.
      if (values[i])
        ::setenv(names[i], values[i], 1);
      else
        ::unsetenv(names[i]);
    }
    EXPECT_EQ(EnvironmentSystemLanguage().locale(), c.expected);
  }
  for (int i = 0; i < 4; ++i) {
    if (saved[i])
      ::setenv(names[i], saved[i]->c_str(), 1);
    else
      ::unsetenv(names[i]);
  }
}

TEST(SystemLanguage, InstalledServiceIsTheOneAskedUntilReset) {
  auto fixed = std::make_shared<FixedSystemLanguage>("ko-KR");
  Service<SystemLanguage>::install(fixed);
  EXPECT_EQ(Service<SystemLanguage>::get().locale(), "ko-KR");
  // Changed through the test's own pointer, so the service must hold this very object.
  fixed->set("pt-BR");
  EXPECT_EQ(Service<SystemLanguage>::get().locale(), "pt-BR");
  Service<SystemLanguage>::install(nullptr);
  EXPECT_NE(dynamic_cast<EnvironmentSystemLanguage*>(&Service<SystemLanguage>::get()), nullptr);
}
