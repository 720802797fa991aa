#pragma once
// A software RGBA canvas for charts written as PNG: anti-aliased polylines (solid or dashed),
// translucent fills and text through the renderer's glyph sources. Coordinates are pixels,
// y down, pixel centres at +0.5; whatever falls outside the canvas is clipped.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "render/GlyphSource.h"

namespace qb::plot {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

enum class Anchor { Start, Middle, End };

class Canvas {
 public:
  Canvas(int width, int height, Rgb background);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb pixel(int x, int y) const;
  const std::vector<uint8_t>& rgba() const { return rgba_; }

  void fillRect(float x0, float y0, float x1, float y1, Rgb color, float alpha = 1);
  // dash > 0: dashes and gaps of that many pixels, measured along the whole polyline.
  void polyline(const std::vector<glm::vec2>& points, float lineWidth, Rgb color, float dash = 0);
  // The area between two curves over the same x values (x rising).
  void band(const std::vector<float>& xs, const std::vector<float>& top,
            const std::vector<float>& bottom, Rgb color, float alpha);

  // Text on a baseline through (x, y), placed by anchor along its run; vertical text runs
  // upwards (turned a quarter left) with its baseline at x. Characters no font has are left out.
  void text(render::GlyphSource& glyphs, std::string_view utf8, float x, float y, int pixelSize,
            Rgb color, Anchor anchor = Anchor::Start, bool vertical = false);
  static float textWidth(render::GlyphSource& glyphs, std::string_view utf8, int pixelSize);

  bool writePng(const std::string& path) const;

 private:
  void blend(int x, int y, Rgb color, float coverage);

  int width_, height_;
  std::vector<uint8_t> rgba_;
};

}  // namespace qb::plot
