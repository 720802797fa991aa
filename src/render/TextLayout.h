#pragma once
// Text through a glyph atlas: glyphs are rasterised once per (character, pixel size, style)
// by a GlyphSource and packed into a single-channel atlas (on the renderer's side only); laying out
// a string appends one quad per visible glyph to a UiBatch. Lines break at '\n' and, when a width
// is given, at the last break point before the edge by each script's rules (LineBreak.h).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "render/GlyphSource.h"
#include "render/UiBatch.h"

namespace qb::render {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
  int pixelSize = 24;
  bool italic = false;
  glm::vec4 color{1, 1, 1, 1};
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = true;
};

class TextLayout {
 public:
  // The atlas is kAtlasSize wide and at most as many rows; it starts with kFirstRows and doubles
  // as glyphs fill it (a screen's text in one language takes under 200). Glyph coordinates are
  // kept in kAtlasSize units, so growing moves none of them.
  static constexpr int kAtlasSize = 1024;
  static constexpr int kFirstRows = 256;

  explicit TextLayout(GlyphSource* source) : source_(source) { clearAtlas(); }

  // Lays the string out inside rect and appends its glyph quads; returns the quads added.
  size_t draw(UiBatch& batch, std::string_view utf8, const UiRect& rect, const TextStyle& style,
              const glm::vec4& clip = UiBatch::kNoClip);
  // The size the string takes on one line (or wrapped at maxWidth when > 0).
  glm::vec2 measure(std::string_view utf8, const TextStyle& style, float maxWidth = 0);
  // The lines the string breaks into at maxWidth (see LineBreak.h for where a line may break).
  std::vector<std::u32string> wrap(std::string_view utf8, const TextStyle& style, float maxWidth);
  // Whether the string fits the box wrapped at its break points alone: no word cut, no closing
  // mark hanging past the edge, no line below the box.
  bool fitsWrapped(std::string_view utf8, const TextStyle& style, glm::vec2 box);

  // The rows the atlas holds now: a power of two from kFirstRows to kAtlasSize.
  int atlasRows() const { return rows_; }
  // Forgets every glyph (they are laid out and uploaded again as text needs them).
  void startOver() { clearAtlas(); }
  // Glyphs added to the atlas since the last markClean(), for the renderer's upload: no copy
  // of the whole atlas is kept (it would be a megabyte, mostly blank).
  struct GlyphUpload {
    int x = 0, y = 0, width = 0, height = 0;  // in atlas texels, y up
    std::vector<uint8_t> coverage;            // width * height, bottom row first
  };
  const std::vector<GlyphUpload>& uploads() const { return uploads_; }
  bool dirty() const { return !uploads_.empty(); }
  void markClean() { uploads_.clear(); }
  // How many characters no font could draw (they show as nothing, never as a box).
  int missingGlyphs() const { return missing_; }

  static std::u32string decodeUtf8(std::string_view s);

 private:
  struct Entry {
    bool present = false;
    UiRect uv;
    int width = 0, height = 0, bearingX = 0, top = 0, advance = 0;
  };
  struct Line {
    std::u32string text;
    float width = 0;
  };
  const Entry& entry(char32_t cp, int px, bool italic);
  // forced counts the breaks made where no break point was (a word wider than the line).
  std::vector<Line> breakLines(const std::u32string& text, const TextStyle& style, float maxWidth,
                               int* forced = nullptr);
  void clearAtlas();

  GlyphSource* source_;
  std::map<std::tuple<char32_t, int, bool>, Entry> cache_;
  std::vector<GlyphUpload> uploads_;
  int penX_ = 1, penY_ = 1, rowH_ = 0;
  int rows_ = kFirstRows;
  int missing_ = 0;
};

}  // namespace qb::render
