/*
 * Checks that a # with six or eight hex digits parses to RGBA in 0..1, and that other text gives
 * an empty result, or the caller's fallback plus a logged error.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Color.h"

using namespace qb::engine;

TEST(Color, ParsesHexWithAndWithoutAlpha) {
  struct Case {
    const char* text;
    glm::vec4 want;
  } cases[] = {
      {"#FF000080", {1, 0, 0, 128 / 255.0f}},
      {"#1B2230EB", {0x1B / 255.0f, 0x22 / 255.0f, 0x30 / 255.0f, 0xEB / 255.0f}},
      {"#ffc83d", {1, 0xC8 / 255.0f, 0x3D / 255.0f, 1}},
      {"#00000000", {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto got = parseHtmlColor(c.text);
    ASSERT_TRUE(got) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((*got)[i], c.want[i], 1e-6) << c.text;
  }
}

TEST(Color, BadTextIsAnErrorNotACrash) {
  // "#GG0000FF", "#FF 000FF" and "#-1000000" have eight characters after the #, so a length check
  // alone would not reject them.
  for (const char* bad : {"", "#", "FF0000FF", "#FF00", "#GG0000FF", "#FF0000F", "#FF0000FF00",
                          " #FF0000", "#FF 000FF", "red", "#-1000000"})
    EXPECT_FALSE(parseHtmlColor(bad)) << '"' << bad << '"';
  LogCapture log;
  const glm::vec4 fb(0.5f);
  EXPECT_EQ(parseHtmlColorOr("#zz", fb), fb);
  EXPECT_TRUE(log.containsError("#zz"));
}
