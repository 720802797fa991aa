/*
 * Reduces each series to a median, low and high per day, then draws them all in one shared frame.
 * plotProgress takes the frame's ranges from the spreads and its margins from the text sizes, and
 * PlotFrame::toPixel maps data to pixels for axes and curves alike. The drawing order matters:
 * grid and axes lie beneath the curves, and the legend comes last because it picks its corner by
 * reading the pixels already painted.
 */
#include "plot/ProgressPlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace qb::plot {
namespace {
const Rgb kBackground{255, 255, 255}, kInk{30, 30, 30}, kAxis{90, 90, 90}, kGrid{225, 225, 225};

// A tick step of 1, 2 or 5 times a power of ten, whole numbers only, giving at most about
// `most` ticks over the range.
double tickStep(double range, int most) {
  // Raising this to 1 keeps the power of ten at 1 or more, so steps are whole. A range of 47 with
  // most 12 gives 3.92 and a step of 5; a range of 100 gives 8.33, which passes 5 and ends at 10.
  const double raw = std::max(range / most, 1.0);
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * mag >= raw) return m * mag;
  return 10 * mag;
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty. An even count
// averages the middle two: 1, 2, 4, 7 gives 3.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Text heights and line width in pixels, already scaled to the image, so margins and spacing
// derived from them scale too.
struct Sizes {
  int title, tick, label, legend;
  float line;
};

// Series after the first are dashed, so a line another one covers still shows through.
float dashOf(size_t index, const Sizes& s) { return index == 0 ? 0 : s.line * 3; }

void drawAxes(Canvas& c, render::GlyphSource& glyphs, const PlotFrame& f, const Sizes& s) {
  const double dayStep = tickStep(f.dayMax - f.dayMin, 12);
  // Starts at the first multiple of the step, not at dayMin: days 1 to 30 have a step of 5 and
  // ticks at 5, 10 and so on to 30. The small tolerance keeps a last tick that rounding puts just
  // past the end.
  for (double d = std::ceil(f.dayMin / dayStep) * dayStep; d <= f.dayMax + 1e-9; d += dayStep) {
    const float x = f.toPixel(d, 0).x;
    c.fillRect(x - 0.5f, f.top, x + 0.5f, f.bottom, kGrid);
    c.fillRect(x - 0.5f, f.bottom, x + 0.5f, f.bottom + 5, kAxis);
    c.text(glyphs, fmt::format("{}", d), x, f.bottom + 8 + s.tick, s.tick, kInk, Anchor::Middle);
  }
  const double levelStep = tickStep(f.progressMax, 12);
  for (double p = 0; p <= f.progressMax + 1e-9; p += levelStep) {
    const float y = f.toPixel(f.dayMin, p).y;
    c.fillRect(f.left, y - 0.5f, f.right, y + 0.5f, kGrid);
    c.fillRect(f.left - 5, y - 0.5f, f.left, y + 0.5f, kAxis);
    // Text is placed by its baseline, so it is lowered by about a third of its size to centre the
    // number on the tick.
    c.text(glyphs, fmt::format("{}", p), f.left - 9, y + s.tick * 0.35f, s.tick, kInk, Anchor::End);
  }
  c.fillRect(f.left - 1, f.top, f.left, f.bottom + 1, kAxis);
  c.fillRect(f.left - 1, f.bottom, f.right, f.bottom + 1, kAxis);
  c.text(glyphs, "day", (f.left + f.right) / 2, f.bottom + 16 + s.tick + s.label, s.label, kInk,
         Anchor::Middle);
  c.text(glyphs, "levels cleared (each difficulty is a fifth of a level)", s.label * 1.2f,
         (f.top + f.bottom) / 2, s.label, kInk, Anchor::Middle, true);
}

// The corner of the plot area where the legend hides the least of the series (the only
// coloured pixels there; grid and axes are grey): bottom right first, where rising lines
// rarely are.
glm::vec2 legendCorner(const Canvas& c, const PlotFrame& f, float w, float h) {
  const float m = 12;
  const glm::vec2 corners[] = {{f.right - m - w, f.bottom - m - h},
                               {f.left + m, f.top + m},
                               {f.right - m - w, f.top + m},
                               {f.left + m, f.bottom - m - h}};
  glm::vec2 best = corners[0];
  // A negative count means that no corner has been measured yet.
  long fewest = -1;
  for (const glm::vec2& p : corners) {
    long hidden = 0;
    for (int y = static_cast<int>(p.y); y < static_cast<int>(p.y + h); ++y)
      for (int x = static_cast<int>(p.x); x < static_cast<int>(p.x + w); ++x) {
        const Rgb q = c.pixel(x, y);
        // Grey has three equal channels and adds nothing; a pixel with unequal channels adds 1.
        hidden += q.r != q.g || q.g != q.b;
      }
    // Only a strictly lower count replaces the choice, so on a tie the corner listed earlier wins.
    if (fewest < 0 || hidden < fewest) best = p, fewest = hidden;
  }
  return best;
}

void drawLegend(Canvas& c, render::GlyphSource& glyphs, const PlotFrame& f,
                const std::vector<Series>& series, const Sizes& s) {
  std::vector<std::string> lines;
  float widest = 0;
  for (const Series& se : series) {
    lines.push_back(fmt::format("{}: median of {} run{}, band from lowest to highest", se.label,
                                se.runs.size(), se.runs.size() == 1 ? "" : "s"));
    widest = std::max(widest, Canvas::textWidth(glyphs, lines.back(), s.legend));
  }
  const float row = s.legend * 1.6f, swatch = s.legend * 2.2f, pad = s.legend * 0.6f;
  // Three pads: before the swatch, between swatch and text, and after the text. At legend size 17,
  // two lines make a box 20.4 + 54.4 = 74.8 pixels high.
  const float w = pad * 3 + swatch + widest, h = pad * 2 + row * lines.size();
  const glm::vec2 at = legendCorner(c, f, w, h);
  const float x0 = at.x, y0 = at.y, x1 = x0 + w, y1 = y0 + h;
  // The opaque fill hides the grid and curves under the box, so it has to precede the border and
  // the entries.
  c.fillRect(x0, y0, x1, y1, kBackground);
  c.fillRect(x0, y0, x1, y0 + 1, kAxis);
  c.fillRect(x0, y1 - 1, x1, y1, kAxis);
  c.fillRect(x0, y0, x0 + 1, y1, kAxis);
  c.fillRect(x1 - 1, y0, x1, y1, kAxis);
  for (size_t i = 0; i < lines.size(); ++i) {
    const float mid = y0 + pad + row * (i + 0.5f);
    // Colour and dash are chosen by the same index as in plotProgress, so lines must stay in
    // series order.
    const Rgb col = seriesColor(i);
    c.fillRect(x0 + pad, mid - row * 0.3f, x0 + pad + swatch, mid + row * 0.3f, col, 0.25f);
    c.polyline({{x0 + pad, mid}, {x0 + pad + swatch, mid}}, s.line, col, dashOf(i, s));
    c.text(glyphs, lines[i], x0 + pad * 2 + swatch, mid + s.legend * 0.35f, s.legend, kInk);
  }
}

// Expects days in rising order, as spread gives them, because the band walks its x values from
// left to right. A series without days draws nothing.
void drawSeries(Canvas& c, const PlotFrame& f, const std::vector<DaySpread>& days, Rgb col,
                float dash, const Sizes& s) {
  std::vector<float> xs, top, bottom;
  std::vector<glm::vec2> mid;
  for (const DaySpread& d : days) {
    xs.push_back(f.toPixel(d.day, 0).x);
    top.push_back(f.toPixel(d.day, d.high).y);
    bottom.push_back(f.toPixel(d.day, d.low).y);
    mid.push_back(f.toPixel(d.day, d.median));
  }
  // The translucent band goes first so that it does not tint the median line.
  c.band(xs, top, bottom, col, 0.22f);
  c.polyline(mid, s.line, col, dash);
  // A single day is no line; a dot shows where it is.
  if (mid.size() == 1) c.polyline(mid, s.line * 2.5f, col);
}
}  // namespace

Rgb seriesColor(size_t i) {
  static const Rgb kColors[] = {{31, 100, 190}, {230, 110, 10}, {40, 150, 60},
                                {200, 40, 40},  {130, 80, 180}, {120, 120, 120}};
  // The palette repeats after its last entry, so index 6 gets the colour of index 0.
  return kColors[i % std::size(kColors)];
}

std::vector<DaySpread> spread(const Series& series) {
  // The map keeps days sorted, and a day enters it only along with a value, so median, min_element
  // and max_element never see an empty list.
  std::map<int, std::vector<double>> byDay;
  for (const CampaignRun& r : series.runs)
    for (const DayPoint& p : r.days) byDay[p.day].push_back(p.progress());
  std::vector<DaySpread> out;
  for (auto& [day, v] : byDay)
    out.push_back({day, median(v), *std::min_element(v.begin(), v.end()),
                   *std::max_element(v.begin(), v.end()), static_cast<int>(v.size())});
  return out;
}

// Progress is subtracted from bottom because pixel y grows downwards. In a frame with days 1 to 11
// and left 100, right 1100, day 6 lands at x 600. dayMax must differ from dayMin, and progressMax
// must not be 0.
glm::vec2 PlotFrame::toPixel(double day, double progress) const {
  const double fx = (day - dayMin) / (dayMax - dayMin), fy = progress / progressMax;
  return {static_cast<float>(left + fx * (right - left)),
          static_cast<float>(bottom - fy * (bottom - top))};
}

ProgressPlot plotProgress(const std::vector<Series>& series, render::GlyphSource& glyphs,
                          const PlotOptions& o) {
  // The tighter side decides: 800x600 gives 0.667, so a 17 pixel tick label becomes 11. The clamp
  // bounds the text size for very small and very large images.
  const float scale = std::clamp(std::min(o.width / 1200.0f, o.height / 720.0f), 0.5f, 3.0f);
  auto px = [scale](float v) { return static_cast<int>(std::lround(v * scale)); };
  const Sizes s{px(26), px(17), px(19), px(17), 3.0f * scale};
  ProgressPlot plot{Canvas(o.width, o.height, kBackground), {}};
  std::vector<std::vector<DaySpread>> spreads;
  // A reference into the result, so the caller receives the frame that the chart was drawn with.
  PlotFrame& f = plot.frame;
  int lastDay = 1;
  double best = 0;
  for (const Series& se : series) {
    spreads.push_back(spread(se));
    for (const DaySpread& d : spreads.back()) {
      lastDay = std::max(lastDay, d.day);
      best = std::max(best, d.high);
    }
  }
  // With dayMin at its default of 1, a last day of at least 2 keeps the span from being zero in
  // toPixel. The progress range likewise never drops below 1, and a best of 7.4 rounds up to 8.
  f.dayMax = std::max(lastDay, 2);
  f.progressMax = std::max(1.0, std::ceil(best));
  f.left = s.label * 2.2f + s.tick * 2.5f;
  f.right = static_cast<float>(o.width) - s.tick * 3;
  f.top = s.title * 2.2f;
  f.bottom = static_cast<float>(o.height) - (s.tick + s.label) * 2.1f;
  Canvas& c = plot.canvas;
  c.text(glyphs, o.title, static_cast<float>(o.width) / 2, s.title * 1.4f, s.title, kInk,
         Anchor::Middle);
  drawAxes(c, glyphs, f, s);
  // Later series are painted over earlier ones.
  for (size_t i = 0; i < series.size(); ++i)
    drawSeries(c, f, spreads[i], seriesColor(i), dashOf(i, s), s);
  drawLegend(c, glyphs, f, series, s);
  return plot;
}

}  // namespace qb::plot
