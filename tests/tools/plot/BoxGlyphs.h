#pragma once
// Glyphs for the chart tests that need no font: every character a solid 10 x 10 box sitting on
// the baseline, advancing 10.
#include "render/GlyphSource.h"

namespace qb::test {

class BoxGlyphs : public render::GlyphSource {
 public:
  std::optional<render::GlyphBitmap> glyph(char32_t cp, int, bool) override {
    render::GlyphBitmap g;
    g.advance = 10;
    if (cp == U' ') return g;
    g.width = g.height = 10;
    g.top = 10;
    g.alpha.assign(100, 255);
    return g;
  }
  render::FontMetrics metrics(int) override { return {10, -2, 14}; }
};

}  // namespace qb::test
