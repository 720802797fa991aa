#pragma once
// Glyphs from SDL2_ttf through a font chain: DejaVu Sans (Latin, Greek, Cyrillic) first, then
// WenQuanYi Micro Hei (Chinese, Japanese, Korean, and Latin again as a fallback). A character
// is drawn by the first font that has it. Italic uses DejaVu's oblique face where it exists
// and SDL_ttf's slant everywhere else, so every script can be italic. Each font file is opened
// once and set to the size asked for: a face per size would load the same tables again (the
// Chinese font's are large) for every text size on screen.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "render/GlyphSource.h"

typedef struct _TTF_Font TTF_Font;

namespace qb::platform {

class TtfGlyphSource final : public render::GlyphSource {
 public:
  // Font files of the chain, in order; each entry is (regular, italic-or-empty).
  using Chain = std::vector<std::pair<std::string, std::string>>;
  static Chain defaultChain();

  explicit TtfGlyphSource(Chain chain = defaultChain());
  ~TtfGlyphSource() override;
  TtfGlyphSource(const TtfGlyphSource&) = delete;
  TtfGlyphSource& operator=(const TtfGlyphSource&) = delete;

  // How many fonts of the chain opened (0: text cannot draw; logged once).
  int openFonts() const;

  std::optional<render::GlyphBitmap> glyph(char32_t codepoint, int pixelSize, bool italic) override;
  render::FontMetrics metrics(int pixelSize) override;

 private:
  TTF_Font* font(size_t index, int pixelSize, bool italic);
  Chain chain_;
  std::vector<bool> usable_;
  struct Face {
    TTF_Font* font = nullptr;  // null: it did not open (reported once)
    int pixelSize = 0;
  };
  std::map<std::pair<size_t, bool>, Face> fonts_;
  std::map<int, render::FontMetrics> metrics_;
  bool ttfStarted_ = false;
  bool askedForFont_ = false;  // the browser build's page was asked for a missing font
  std::set<char32_t> missingCjk_;
};

}  // namespace qb::platform
