/*
 * Paints charts into an 8-bit RGBA buffer stored row by row from the top. Rectangles, lines and
 * glyphs each work out how much of a pixel they cover and pass that to blend, which alone changes
 * the buffer once the constructor has filled it, and which drops pixels off the canvas. A band is
 * built from one-pixel-wide fillRect columns, and text measures its run with textWidth before
 * placing it. Calls mix over what is already there, so their order decides what lies on top.
 */
#include "plot/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "render/PngWriter.h"
#include "render/TextLayout.h"

namespace qb::plot {

Canvas::Canvas(int width, int height, Rgb background)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  // The cast makes the product a size_t rather than an int. Both sides are at least 1, so the
  // buffer is never empty.
  rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = background.r;
    rgba_[i + 1] = background.g;
    rgba_[i + 2] = background.b;
    rgba_[i + 3] = 255;
  }
}

Rgb Canvas::pixel(int x, int y) const {
  // A point off the canvas reads as the default Rgb, black, so a caller may scan a rectangle that
  // hangs over the edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
}

// Moves each channel from its old value towards c by the coverage: 200 towards 100 at 0.25 gives
// 175. The alpha byte is left at 255, so the image stays opaque.
void Canvas::blend(int x, int y, Rgb c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  const float a = std::min(coverage, 1.0f);
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  auto mix = [a](uint8_t dst, uint8_t src) {
    return static_cast<uint8_t>(std::lround(dst + (src - dst) * a));
  };
  p[0] = mix(p[0], c.r);
  p[1] = mix(p[1], c.g);
  p[2] = mix(p[2], c.b);
}

// Edge pixels get the share of their area that lies inside, covered width times covered height.
// From x 2.25 to 4.5, columns 2, 3 and 4 get 0.75, 1 and 0.5. A rectangle without width or height
// paints nothing.
void Canvas::fillRect(float x0, float y0, float x1, float y1, Rgb color, float alpha) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1)));
  const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y) {
    const float cy = std::min(y1, y + 1.0f) - std::max(y0, static_cast<float>(y));
    for (int x = ix0; x < ix1; ++x) {
      const float cx = std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x));
      blend(x, y, color, alpha * cx * cy);
    }
  }
}

void Canvas::polyline(const std::vector<glm::vec2>& pts, float lineWidth, Rgb color, float dash) {
  if (pts.empty()) return;
  const float half = lineWidth / 2;
  glm::vec2 lo = pts[0], hi = pts[0];
  for (const auto& p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel beyond
  // the line's half width.
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x - half - 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(lo.y - half - 1)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(hi.x + half + 1)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(hi.y + half + 1)));
  if (x0 >= x1 || y0 >= y1) return;
  // Coverage is the most any segment gives a pixel, so joints are not painted twice.
  const int bw = x1 - x0;
  std::vector<float> cover(static_cast<size_t>(bw) * (y1 - y0), 0.0f);
  float along = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    // The last point is paired with itself. That zero-length segment is what turns a polyline of
    // one point into a round dot.
    const glm::vec2 a = pts[i], b = i + 1 < pts.size() ? pts[i + 1] : pts[i];
    const glm::vec2 ab = b - a;
    const float len = glm::length(ab);
    const int sx0 = std::max(x0, static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1)));
    const int sx1 = std::min(x1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1)));
    const int sy0 = std::max(y0, static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1)));
    const int sy1 = std::min(y1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1)));
    for (int y = sy0; y < sy1; ++y)
      for (int x = sx0; x < sx1; ++x) {
        const glm::vec2 p(x + 0.5f, y + 0.5f);
        // t marks the spot on the segment nearest to the pixel centre; clamping it rounds the
        // line's ends. A zero length must skip the division.
        const float t = len > 0 ? std::clamp(glm::dot(p - a, ab) / (len * len), 0.0f, 1.0f) : 0;
        // The distance counts from the first point, so the pattern runs on across joints: with
        // dash 9, 0 to 9 is inked and 9 to 18 is left out.
        if (dash > 0 && std::fmod(along + t * len, 2 * dash) >= dash) continue;
        // For a width of 3 this is 1 up to 1 pixel from the centre line, 0.5 at 1.5 and 0 from 2
        // on.
        const float c = std::clamp(half + 0.5f - glm::length(p - (a + t * ab)), 0.0f, 1.0f);
        float& slot = cover[static_cast<size_t>(y - y0) * bw + (x - x0)];
        slot = std::max(slot, c);
      }
    along += len;
  }
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      blend(x, y, color, cover[static_cast<size_t>(y - y0) * bw + (x - x0)]);
}

void Canvas::band(const std::vector<float>& xs, const std::vector<float>& top,
                  const std::vector<float>& bottom, Rgb color, float alpha) {
  const size_t n = std::min({xs.size(), top.size(), bottom.size()});
  if (n == 0) return;
  // Column by column, so a column shared by two segments is filled once.
  const int c0 = std::max(0, static_cast<int>(std::floor(xs[0])));
  const int c1 = std::min(width_, static_cast<int>(std::ceil(xs[n - 1])));
  size_t seg = 0;
  // The max keeps one column when all x values fall on the same whole pixel, where floor and ceil
  // would agree.
  for (int col = c0; col < std::max(c1, c0 + 1); ++col) {
    // The column centre can lie just outside the curve, so it is clamped to avoid extrapolating
    // past the end points.
    const float cx = std::clamp(col + 0.5f, xs[0], xs[n - 1]);
    while (seg + 2 < n && xs[seg + 1] < cx) ++seg;
    const size_t next = std::min(seg + 1, n - 1);
    const float span = xs[next] - xs[seg];
    const float t = span > 0 ? (cx - xs[seg]) / span : 0;
    const float yt = top[seg] + (top[next] - top[seg]) * t;
    const float yb = bottom[seg] + (bottom[next] - bottom[seg]) * t;
    fillRect(static_cast<float>(col), std::min(yt, yb), col + 1.0f, std::max(yt, yb), color, alpha);
  }
}

float Canvas::textWidth(render::GlyphSource& glyphs, std::string_view utf8, int px) {
  float w = 0;
  for (char32_t cp : render::TextLayout::decodeUtf8(utf8))
    if (auto g = glyphs.glyph(cp, px, false)) w += static_cast<float>(g->advance);
  return w;
}

void Canvas::text(render::GlyphSource& glyphs, std::string_view utf8, float x, float y, int px,
                  Rgb color, Anchor anchor, bool vertical) {
  const float w = textWidth(glyphs, utf8, px);
  float pen = anchor == Anchor::Start ? 0 : anchor == Anchor::Middle ? -w / 2 : -w;
  const int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
  for (char32_t cp : render::TextLayout::decodeUtf8(utf8)) {
    auto g = glyphs.glyph(cp, px, false);
    if (!g) continue;
    // Only the drawn position is rounded; pen keeps its fraction, so rounding errors do not add up
    // along the run.
    const int left = static_cast<int>(std::lround(pen)) + g->bearingX;
    for (int gy = 0; gy < g->height; ++gy)
      for (int gx = 0; gx < g->width; ++gx) {
        const float a = g->alpha[static_cast<size_t>(gy) * g->width + gx] / 255.0f;
        // Offsets along the run (u) and down from the baseline (v).
        const int u = left + gx, v = gy - g->top;
        // The quarter turn sends the run's direction up the canvas and the glyph's downward
        // direction to the right.
        if (vertical)
          blend(ox + v, oy - u, color, a);
        else
          blend(ox + u, oy + v, color, a);
      }
    pen += static_cast<float>(g->advance);
  }
}

bool Canvas::writePng(const std::string& path) const {
  return render::writePng(path, width_, height_, rgba_);
}

}  // namespace qb::plot
