// The progression chart: the median and range of each day over the runs that reached it, and a
// written PNG that reads back at its size with each series' line and band where the frame puts
// its data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "plot/ProgressPlot.h"
#include "support/TempDir.h"
#include "tools/plot/BoxGlyphs.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

using namespace qb::plot;

namespace {
// A run from its (level, difficulty) at the end of each day, from day 1.
CampaignRun run(std::vector<std::pair<int, int>> stages) {
  CampaignRun r;
  for (size_t i = 0; i < stages.size(); ++i)
    r.days.push_back({static_cast<int>(i) + 1, stages[i].first, stages[i].second});
  return r;
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  Rgb at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // Whether a pixel within two of (x, y) is near the colour.
  bool near(glm::vec2 p, Rgb c) const {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const Rgb q = at(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
        if (std::abs(q.r - c.r) + std::abs(q.g - c.g) + std::abs(q.b - c.b) < 40) return true;
      }
    return false;
  }
};

Image readPng(const std::string& path) {
  Image im;
  int channels = 0;
  uint8_t* px = stbi_load(path.c_str(), &im.width, &im.height, &channels, 3);
  if (px) im.rgb.assign(px, px + static_cast<size_t>(im.width) * im.height * 3);
  stbi_image_free(px);
  return im;
}
}  // namespace

TEST(ProgressPlot, SpreadIsTheMedianAndRangeOfTheRunsThatReachedTheDay) {
  // The third run broke off after day 1: day 2 is the other two alone.
  const Series s{"ads off", {run({{1, 1}, {1, 3}}), run({{1, 2}, {2, 1}}), run({{1, 5}})}};
  const auto d = spread(s);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].runs, 3);
  EXPECT_DOUBLE_EQ(d[0].median, 0.4);
  EXPECT_DOUBLE_EQ(d[0].low, 0.2);
  EXPECT_DOUBLE_EQ(d[0].high, 1.0);
  EXPECT_EQ(d[1].runs, 2);
  EXPECT_DOUBLE_EQ(d[1].median, 0.9);
  EXPECT_DOUBLE_EQ(d[1].high, 1.2);
}

TEST(ProgressPlot, WrittenChartShowsEachSeriesWhereItsFramePutsIt) {
  const std::vector<Series> series{{"ads off",
                                    {run({{1, 1}, {1, 5}, {2, 5}}), run({{1, 1}, {1, 5}, {4, 5}}),
                                     run({{1, 1}, {1, 5}, {3, 5}})}},
                                   {"ads instant", {run({{2, 1}, {3, 1}, {5, 1}})}}};
  qb::test::BoxGlyphs glyphs;
  const ProgressPlot plot = plotProgress(series, glyphs, {480, 300, "title"});
  const PlotFrame& f = plot.frame;
  EXPECT_EQ(f.dayMax, 3);
  EXPECT_EQ(f.progressMax, 5);
  qb::test::TempDir dir("plot");
  const std::string path = (dir / "chart.png").string();
  ASSERT_TRUE(plot.canvas.writePng(path));
  const Image im = readPng(path);
  ASSERT_EQ(im.width, 480);
  ASSERT_EQ(im.height, 300);

  // Solid median: the whole way along each day's segment.
  const Rgb off = seriesColor(0), on = seriesColor(1);
  for (double t = 0.05; t < 1; t += 0.1) {
    EXPECT_TRUE(im.near(f.toPixel(1 + t, 0.2 + 0.8 * t), off)) << t;
    EXPECT_TRUE(im.near(f.toPixel(2 + t, 1 + 2 * t), off)) << t;
  }
  // Dashed: along its line, in places.
  int dashes = 0;
  for (double t = 0.02; t < 1; t += 0.04) dashes += im.near(f.toPixel(2 + t, 2.2 + 2 * t), on);
  EXPECT_GT(dashes, 5);
  // On day 3 the band runs from 2 to 4 levels around the median of 3; it is tinted, not painted.
  const Rgb band =
      im.at(static_cast<int>(f.toPixel(3, 0).x) - 3, static_cast<int>(f.toPixel(3, 2.4).y));
  EXPECT_LT(band.r, 235);
  EXPECT_GT(band.b, band.r);
  EXPECT_FALSE(im.near(f.toPixel(3, 2.4), off));
  // Below every line, the plot is blank (white or the grey of the grid).
  const Rgb blank =
      im.at(static_cast<int>(f.toPixel(2.5, 0.5).x), static_cast<int>(f.toPixel(2.5, 0.5).y));
  EXPECT_TRUE(blank.r == blank.g && blank.g == blank.b) << int{blank.r};
}
