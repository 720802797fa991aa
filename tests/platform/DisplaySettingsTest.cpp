/*
 * Feeds name and text pairs to the display settings and checks both the returned verdict and the
 * fields afterwards, since a refused text must leave the defaults in place.
 */
#include <gtest/gtest.h>

#include "platform/DisplaySettings.h"

using qb::platform::DisplaySettings;

TEST(DisplaySettings, ValidOverridesApplyAndBadOnesKeepTheDefault) {
  struct Case {
    const char* name;
    const char* text;
    bool ok;
  };
  // For the frame cap -1 is accepted but -5 is not, and numbers with trailing characters, such as
  // 1x, are refused whole. The vsync case is refused even with a plain 1.
  const Case cases[] = {
      {"frameCap", "30", true},      {"frameCap", "-1", true},      {"frameCap", "0", true},
      {"frameCap", "fast", false},   {"frameCap", "30.5", false},   {"frameCap", "-5", false},
      {"frameCap", "", false},       {"renderScale", "0.75", true}, {"renderScale", "0", true},
      {"renderScale", "0.1", false}, {"renderScale", "2", false},   {"renderScale", "1x", false},
      {"vsync", "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.text);
    // Fresh for each case, so a value accepted earlier cannot hide a change made by a refused one.
    DisplaySettings s;
    EXPECT_EQ(s.set(c.name, c.text), c.ok);
    if (!c.ok) {
      EXPECT_EQ(s.frameCap, 0);
      EXPECT_EQ(s.renderScale, 0.0f);
    }
  }
  DisplaySettings s;
  s.set("frameCap", "30");
  s.set("renderScale", "0.75");
  EXPECT_EQ(s.frameCap, 30);
  EXPECT_EQ(s.renderScale, 0.75f);
}

// Only an explicit, valid choice keeps the edge pass on a software renderer.
TEST(DisplaySettings, AnAntialiasChoiceIsMarkedAsChosen) {
  DisplaySettings untouched;
  EXPECT_TRUE(untouched.antialias);
  EXPECT_FALSE(untouched.antialiasChosen);
  for (const char* text : {"0", "1"}) {
    DisplaySettings s;
    EXPECT_TRUE(s.set("antialias", text));
    // Both texts count as a choice, even 1, which equals the default.
    EXPECT_EQ(s.antialias, std::string(text) == "1");
    EXPECT_TRUE(s.antialiasChosen) << text;
  }
  DisplaySettings bad;
  EXPECT_FALSE(bad.set("antialias", "yes"));
  EXPECT_FALSE(bad.antialiasChosen);
}
