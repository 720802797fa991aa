/*
 * Turns UTF-8 text into positioned glyph quads, rasterising glyphs on demand into a shared atlas.
 * The text is decoded to code points, breakLines splits them into lines by summing advances from
 * entry(), and draw places each line in its rectangle. Measuring and wrapping take the same path
 * without emitting quads, yet they still fill the cache and queue uploads, because entry() is
 * where a glyph is first fetched. Entry references last only until the atlas is cleared, which a
 * later entry() call may do.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "render/LineBreak.h"

namespace qb::render {

// Here n is the number of continuation bytes the lead byte announces, and cp starts with the
// lead's payload bits. For E2 82 AC, n is 2 and cp goes 0x2, 0x82, 0x20AC.
std::u32string TextLayout::decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = byte(i);
    size_t n;
    char32_t cp;
    if (b < 0x80) {
      n = 0, cp = b;
    } else if ((b >> 5) == 6) {
      n = 1, cp = b & 0x1F;
    } else if ((b >> 4) == 14) {
      n = 2, cp = b & 0x0F;
    } else if ((b >> 3) == 30) {
      n = 3, cp = b & 0x07;
    } else {
      out.push_back(0xFFFD);  // a stray byte shows as the replacement character
      ++i;
      continue;
    }
    // Tested before any continuation byte is read, so a sequence cut off by the end of the string
    // never reads past it.
    bool ok = i + n < s.size();
    for (size_t k = 1; ok && k <= n; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Only the lead byte is skipped, so decoding resumes at the very next byte and a valid
    // character after a broken sequence is kept.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n + 1;
  }
  return out;
}

// Cached entries hold atlas positions, so the cache and the pen must be reset together. The pen
// starts at 1 to leave room for the blank border, and rows_ keeps its size.
void TextLayout::clearAtlas() {
  uploads_.clear();
  cache_.clear();
  penX_ = penY_ = 1;
  rowH_ = 0;
}

const TextLayout::Entry& TextLayout::entry(char32_t cp, int px, bool italic) {
  const auto key = std::make_tuple(cp, px, italic);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  Entry e;
  auto g = source_ ? source_->glyph(cp, px, italic) : std::nullopt;
  if (!g) {
    ++missing_;
    // Caching the absent entry means the source is asked, and the miss counted, once per key until
    // the atlas is cleared. Its advance is 0, so it takes no room in a line.
    return cache_[key] = e;
  }
  e.present = true;
  e.width = g->width;
  e.height = g->height;
  e.bearingX = g->bearingX;
  e.top = g->top;
  e.advance = g->advance;
  // A glyph without pixels, such as a space, keeps its advance but takes no atlas room and no
  // upload.
  if (g->width > 0 && g->height > 0) {
    // The extra 1 is the right-hand border: at penX_ 1000 a glyph 30 wide needs 1031 columns, more
    // than 1024, so it opens a new row above the tallest glyph of this one.
    if (penX_ + g->width + 1 > kAtlasSize) {
      penX_ = 1;
      penY_ += rowH_ + 1;
      rowH_ = 0;
    }
    while (penY_ + g->height + 1 > rows_ && rows_ < kAtlasSize) rows_ *= 2;
    // True only once rows_ has reached kAtlasSize, since the loop above doubles it until the glyph
    // fits or that limit is met.
    if (penY_ + g->height + 1 > rows_) {
      // Full: start over; glyphs still needed come back on demand.
      clearAtlas();
      return entry(cp, px, italic);
    }
    // With a blank border, so filtering at the glyph's edge never reads an older glyph left
    // in the texture from before the atlas started over.
    GlyphUpload up;
    up.x = penX_ - 1;
    up.y = penY_ - 1;
    up.width = g->width + 2;
    up.height = g->height + 2;
    up.coverage.assign(static_cast<size_t>(up.width * up.height), 0);
    for (int y = 0; y < g->height; ++y) {
      // Flips the source's rows, as uploads go bottom row first: with height 3, source row 0 lands
      // in row 3 and row 2 in row 1. Rows 0 and 4 stay blank as the border.
      const int row = 1 + (g->height - 1 - y);
      std::copy_n(&g->alpha[static_cast<size_t>(y * g->width)], g->width,
                  &up.coverage[static_cast<size_t>(row * up.width + 1)]);
    }
    uploads_.push_back(std::move(up));
    const float k = static_cast<float>(kAtlasSize);
    e.uv.min = {penX_ / k, penY_ / k};
    e.uv.max = {(penX_ + g->width) / k, (penY_ + g->height) / k};
    // Neighbours share one border column: a glyph 10 wide at x 1 uploads columns 0 to 11, and the
    // next, at x 12, uploads from column 11, blank in both.
    penX_ += g->width + 1;
    rowH_ = std::max(rowH_, g->height);
  }
  return cache_[key] = e;
}

// Fills lines greedily and, on overflow, moves the tail after the last break point down. With
// maxWidth 50 and advances of 10, "one two" reaches 60 at the "w": "t" moves to a new line, and
// "one " loses its space and ends at width 30. Empty text still gives one empty line.
std::vector<TextLayout::Line> TextLayout::breakLines(const std::u32string& text,
                                                     const TextStyle& st, float maxWidth,
                                                     int* forced) {
  constexpr size_t kNone = std::u32string::npos;
  const bool wrap = st.wrap && maxWidth > 0;
  const float spaceAdvance = static_cast<float>(entry(U' ', st.pixelSize, st.italic).advance);
  std::vector<Line> lines(1);
  bool wrapped = false;    // the current line began where the text wrapped, not at a '\n'
  size_t breakAt = kNone;  // the last place the current line may break: where the next begins
  float widthAtBreak = 0;
  for (char32_t cp : text) {
    // Fetched anew for each character, because adding a line may reallocate the vector.
    Line* cur = &lines.back();
    if (cp == U'\n') {
      lines.emplace_back();
      wrapped = false;
      breakAt = kNone;
      continue;
    }
    const float adv = static_cast<float>(entry(cp, st.pixelSize, st.italic).advance);
    if (cp == U' ') {
      // Only spaces after a wrap are swallowed; those at the start of the text or after '\n' stay
      // as indentation.
      if (wrapped && cur->text.empty()) continue;  // the space the line broke at
      if (wrap && cur->width + adv > maxWidth && !cur->text.empty()) {
        lines.emplace_back();
        wrapped = true;
        breakAt = kNone;
        continue;
      }
      cur->text.push_back(cp);
      cur->width += adv;
      breakAt = cur->text.size();
      widthAtBreak = cur->width;
      continue;
    }
    if (!cur->text.empty() && cur->text.back() != U' ' &&
        linebreak::allowedBetween(cur->text.back(), cp)) {
      breakAt = cur->text.size();
      widthAtBreak = cur->width;
    }
    // The check for an empty line lets a character wider than maxWidth stand alone instead of
    // breaking before it forever.
    if (wrap && cur->width + adv > maxWidth && !cur->text.empty()) {
      Line next;
      if (breakAt != kNone) {
        next.text = cur->text.substr(breakAt);
        next.width = cur->width - widthAtBreak;
        cur->text.resize(breakAt);
        cur->width = widthAtBreak;
      } else if (linebreak::noStart(cp)) {
        // Nowhere to break before a closing mark: it hangs past the edge rather than open a line.
        cur->text.push_back(cp);
        cur->width += adv;
        continue;
      } else if (forced) {
        ++*forced;
      }
      while (!cur->text.empty() && cur->text.back() == U' ') {
        cur->text.pop_back();
        cur->width -= spaceAdvance;
      }
      lines.push_back(std::move(next));
      cur = &lines.back();
      wrapped = true;
      // The tail carried down began at the last break point, so it holds none of its own.
      breakAt = kNone;
    }
    cur->text.push_back(cp);
    cur->width += adv;
  }
  return lines;
}

std::vector<std::u32string> TextLayout::wrap(std::string_view utf8, const TextStyle& style,
                                             float maxWidth) {
  std::vector<std::u32string> out;
  for (auto& line : breakLines(decodeUtf8(utf8), style, maxWidth)) out.push_back(line.text);
  return out;
}

bool TextLayout::fitsWrapped(std::string_view utf8, const TextStyle& st, glm::vec2 box) {
  int forced = 0;
  const auto lines = breakLines(decodeUtf8(utf8), st, box.x, &forced);
  if (forced > 0) return false;
  // A hanging closing mark is not counted as forced, so only the width shows it. This also catches
  // text that does not wrap at all.
  for (const auto& l : lines)
    if (l.width > box.x) return false;
  const FontMetrics m = source_ ? source_->metrics(st.pixelSize) : FontMetrics{};
  return static_cast<float>(m.lineSkip) * static_cast<float>(lines.size()) <= box.y;
}

glm::vec2 TextLayout::measure(std::string_view utf8, const TextStyle& st, float maxWidth) {
  const auto lines = breakLines(decodeUtf8(utf8), st, maxWidth);
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  const FontMetrics m = source_ ? source_->metrics(st.pixelSize) : FontMetrics{};
  return {w, static_cast<float>(m.lineSkip) * static_cast<float>(lines.size())};
}

size_t TextLayout::draw(UiBatch& batch, std::string_view utf8, const UiRect& rect,
                        const TextStyle& st, const glm::vec4& clip) {
  const size_t before = batch.quadCount();
  const auto lines = breakLines(decodeUtf8(utf8), st, rect.width());
  const FontMetrics m = source_ ? source_->metrics(st.pixelSize) : FontMetrics{};
  // Falls back to the pixel size when the metrics give no line skip, so lines do not pile up on
  // one another.
  const float lineH = static_cast<float>(m.lineSkip > 0 ? m.lineSkip : st.pixelSize);
  const float blockH = lineH * static_cast<float>(lines.size());
  float top = rect.max.y;
  // With y up, a 40 pixel block in a 100 pixel rect starts 30 below the top edge; a block taller
  // than the rect spills equally above and below.
  if (st.alignV == TextAlignV::Middle) top = rect.max.y - (rect.height() - blockH) * 0.5f;
  if (st.alignV == TextAlignV::Bottom) top = rect.min.y + blockH;
  // Centre the ascent-descent box in the line so mixed scripts sit on one baseline.
  const float inset = (lineH - static_cast<float>(m.ascent - m.descent)) * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    float x = rect.min.x;
    if (st.alignH == TextAlignH::Center) x = rect.min.x + (rect.width() - line.width) * 0.5f;
    if (st.alignH == TextAlignH::Right) x = rect.max.x - line.width;
    // Starting on a whole pixel and adding whole advances keeps each glyph's texels aligned with
    // screen pixels.
    x = std::round(x);
    const float baseline =
        std::round(top - lineH * static_cast<float>(i) - inset - static_cast<float>(m.ascent));
    for (char32_t cp : line.text) {
      const Entry& e = entry(cp, st.pixelSize, st.italic);
      if (e.present && e.width > 0) {
        UiRect q;
        // The glyph's top is measured up from the baseline, so top 5 with height 8 puts the quad's
        // lower edge 3 pixels below it.
        q.min = {x + static_cast<float>(e.bearingX),
                 baseline + static_cast<float>(e.top - e.height)};
        q.max = q.min + glm::vec2(e.width, e.height);
        batch.quad(q, e.uv, st.color, UiTexture::Glyphs, clip);
      }
      x += static_cast<float>(e.advance);
    }
  }
  return batch.quadCount() - before;
}

}  // namespace qb::render
