/*
 * Checks where wrapped text may be cut, across several scripts, with a fake glyph source whose
 * fixed advance turns pixel widths into character counts. One test compares exact lines, one
 * sweeps many widths and looks only at the joins between lines, and one asks whether text fits a
 * box without a forced cut. The first two go through a helper that builds a new layout for each
 * call, so no case depends on an earlier one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/LineBreak.h"
#include "render/TextLayout.h"

using namespace qb::render;

namespace {
// Every character is ten pixels wide, so a width of 10 * n holds n characters.
class TenPixelGlyphs : public GlyphSource {
 public:
  std::optional<GlyphBitmap> glyph(char32_t cp, int, bool) override {
    GlyphBitmap g;
    g.advance = 10;
    // A space moves the pen but carries no bitmap.
    if (cp == U' ') return g;
    g.width = g.height = 8;
    g.top = 8;
    g.alpha.assign(64, 255);
    return g;
  }
  FontMetrics metrics(int) override { return {12, -4, 20}; }
};

std::vector<std::u32string> wrapped(const std::string& text, float width) {
  TenPixelGlyphs glyphs;
  TextLayout layout(&glyphs);
  return layout.wrap(text, TextStyle{}, width);
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
}  // namespace

TEST(LineBreak, BreaksWhereEachScriptAllows) {
  struct Case {
    const char* what;
    std::string text;
    float width;
    std::vector<std::u32string> lines;
  };
  // In the first case これは fills 30 pixels, but 。 would then open the next line, so は moves down
  // with it.
  const Case cases[] = {
      {"a full stop never opens a line", "これは。テスト", 30, {U"これ", U"は。テ", U"スト"}},
      {"a number stays whole", "合計2000コイン", 50, {U"合計", U"2000コ", U"イン"}},
      {"an opening bracket stays with what follows",
       "日本「テスト」",
       30,
       {U"日本", U"「テス", U"ト」"}},
      {"a small kana never opens a line", "ネコキャット", 30, {U"ネコ", U"キャッ", U"ト"}},
      {"Chinese breaks between characters, not before its comma",
       "你好，世界",
       20,
       {U"你", U"好，", U"世界"}},
      {"Korean breaks at spaces", "가나다 라마바", 50, {U"가나다", U"라마바"}},
      {"Latin breaks at spaces", "Tin Blaster", 80, {U"Tin", U"Blaster"}},
      {"a closing mark with nowhere to go hangs", "abc。", 30, {U"abc。"}},
      {"a word wider than the line still breaks", "Gatling", 40, {U"Gatl", U"ing"}},
      {"a new line keeps its own indent", "ab\n  cd", 100, {U"ab", U"  cd"}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrapped(c.text, c.width), c.lines) << c.what;
}

TEST(LineBreak, NoWidthBreaksAClosingMarkOffOrANumberApart) {
  const std::string texts[] = {
      "次のレベルを開くには、前のレベルをクリアしてください。報酬は2000コイン。",
      "「五行の壁」で武器の攻撃力が上がります（金・木・水・火・土）。",
      "击败所有怪物即可获得1500金币，并解锁下一关。",
      "벽을 강화하면 무기의 공격력이 2% 올라갑니다. 보상 12345 코인",
      "Reach wave 30 in endless mode to win 1000000 coins.",
  };
  for (const auto& text : texts) {
    // The longest number, 1000000, is 70 pixels wide, so from 80 up no line is too narrow to hold
    // it whole.
    for (float width = 80; width <= 400; width += 10) {
      const auto lines = wrapped(text, width);
      for (size_t i = 1; i < lines.size(); ++i) {
        // Stops the test here, because front() on an empty string is undefined.
        ASSERT_FALSE(lines[i].empty());
        EXPECT_FALSE(linebreak::noStart(lines[i].front())) << text << " at " << width;
        EXPECT_FALSE(linebreak::noEnd(lines[i - 1].back())) << text << " at " << width;
        EXPECT_FALSE(isDigit(lines[i - 1].back()) && isDigit(lines[i].front()))
            << text << " at " << width;
      }
    }
  }
}

TEST(LineBreak, FitsWrappedOnlyAtBreakPointsAndInsideTheBox) {
  TenPixelGlyphs glyphs;
  TextLayout layout(&glyphs);
  const TextStyle st;  // lines are 20 apart
  // "Tour des" is exactly 80 wide and two lines are exactly 40 high, so touching the edge still
  // counts as fitting.
  EXPECT_TRUE(layout.fitsWrapped("Tour des cadeaux", st, {80, 40}));
  EXPECT_FALSE(layout.fitsWrapped("Geschenkturm", st, {80, 40})) << "a word cut in two";
  EXPECT_FALSE(layout.fitsWrapped("ab cd ef", st, {20, 40})) << "three lines in a box of two";
  EXPECT_FALSE(layout.fitsWrapped("abc。", st, {30, 40})) << "a mark hanging past the edge";
  // Five characters need two lines at three per line, and no space is needed to break between
  // them.
  EXPECT_TRUE(layout.fitsWrapped("ギフトの塔", st, {30, 40}));
}
