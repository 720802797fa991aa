#include <gtest/gtest.h>

#include "render/TextLayout.h"

using namespace qb::render;

namespace {
// Every character is a 10 x 10 box advancing 10, except '?' which no font has.
class BoxGlyphs : public GlyphSource {
 public:
  std::optional<GlyphBitmap> glyph(char32_t cp, int, bool) override {
    if (cp == U'?') return std::nullopt;
    GlyphBitmap g;
    g.advance = 10;
    if (cp == U' ') return g;
    g.width = g.height = 10;
    g.top = 10;
    g.alpha.assign(100, 255);
    return g;
  }
  FontMetrics metrics(int) override { return {12, -4, 20}; }
};
}  // namespace

TEST(TextLayout, DecodesUtf8AndReplacesBrokenSequences) {
  struct Case {
    std::string in;
    std::u32string out;
  };
  const Case cases[] = {
      {"abc", U"abc"},
      {"\xE4\xB8\xAD\xE6\x96\x87", U"中文"},
      {"\xED\x95\x9C", U"한"},
      {"\xF0\x9F\x99\x82", U"\U0001F642"},
      {"a\xE4\xB8", U"a\uFFFD\uFFFD"},  // cut short
      {"\xFFz", U"\uFFFDz"},            // stray byte
  };
  for (const auto& c : cases) EXPECT_EQ(TextLayout::decodeUtf8(c.in), c.out) << c.in;
}

TEST(TextLayout, WrapsAtSpacesAlignsAndSkipsMissingGlyphs) {
  BoxGlyphs glyphs;
  TextLayout text(&glyphs);
  UiBatch b;
  TextStyle st;
  st.alignH = TextAlignH::Right;
  // "aaaa bbbb" is 90 wide; in 60 it breaks after the space into two right-aligned lines.
  EXPECT_EQ(text.draw(b, "aaaa bbbb", {{0, 0}, {60, 100}}, st), 8u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const auto& v : b.vertices()) {
    minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
  }
  EXPECT_FLOAT_EQ(maxX, 60.0f);
  EXPECT_FLOAT_EQ(minX, 20.0f);
  EXPECT_FLOAT_EQ(maxY - minY, 30.0f);  // two lines 20 apart, glyphs 10 high
  // Scripts without spaces break anywhere.
  EXPECT_EQ(text.measure("中文中文中文", st, 35).y, 40.0f);
  // A character no font has draws nothing (never a box) and is counted.
  UiBatch missing;
  EXPECT_EQ(text.draw(missing, "a?b", {{0, 0}, {100, 100}}, st), 2u);
  EXPECT_EQ(text.missingGlyphs(), 1);
}
