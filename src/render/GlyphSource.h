#pragma once
// Where glyph bitmaps come from. The platform layer supplies one over SDL2_ttf with its font
// chain; the renderer only caches what it returns in an atlas.
#include <cstdint>
#include <optional>
#include <vector>

namespace qb::render {

struct GlyphBitmap {
  int width = 0, height = 0;   // bitmap size; 0 x 0 for blanks such as a space
  int bearingX = 0;            // pen to the bitmap's left edge
  int top = 0;                 // baseline to the bitmap's top edge (up is positive)
  int advance = 0;             // pen movement
  std::vector<uint8_t> alpha;  // width * height coverage, top row first
};

struct FontMetrics {
  int ascent = 0, descent = 0, lineSkip = 0;  // descent is negative
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // Empty when no font of the chain has the character.
  virtual std::optional<GlyphBitmap> glyph(char32_t codepoint, int pixelSize, bool italic) = 0;
  virtual FontMetrics metrics(int pixelSize) = 0;
};

}  // namespace qb::render
