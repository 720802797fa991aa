// The chart canvas: lines as wide as asked and dashed when asked, bands only between their
// curves, and text where its anchor puts it.
#include <gtest/gtest.h>

#include "plot/Canvas.h"
#include "tools/plot/BoxGlyphs.h"

using namespace qb::plot;

namespace {
const Rgb kWhite{255, 255, 255}, kRed{200, 0, 0};
}

TEST(Canvas, PolylineCoversItsWidthAndDashesLeaveGaps) {
  Canvas c(100, 60, kWhite);
  c.polyline({{10, 20.5f}, {50, 20.5f}, {90, 40.5f}}, 4, kRed);
  EXPECT_EQ(c.pixel(30, 20), kRed);
  EXPECT_EQ(c.pixel(30, 19), kRed);
  EXPECT_EQ(c.pixel(30, 24), kWhite);
  EXPECT_EQ(c.pixel(70, 30), kRed);  // on the second segment
  EXPECT_EQ(c.pixel(70, 20), kWhite);

  Canvas d(100, 60, kWhite);
  d.polyline({{10, 20.5f}, {90, 20.5f}}, 3, kRed, 5);
  EXPECT_EQ(d.pixel(12, 20), kRed);    // 2.5 along: the first dash
  EXPECT_EQ(d.pixel(17, 20), kWhite);  // 7.5: its gap
  EXPECT_EQ(d.pixel(22, 20), kRed);    // 12.5: the second dash
}

TEST(Canvas, BandFillsOnlyBetweenItsCurves) {
  Canvas c(100, 100, kWhite);
  c.band({10, 50, 90}, {20, 20, 60}, {40, 40, 80}, kRed, 1);
  EXPECT_EQ(c.pixel(30, 30), kRed);
  EXPECT_EQ(c.pixel(30, 10), kWhite);
  EXPECT_EQ(c.pixel(30, 50), kWhite);
  // Past the bend the band follows the second segment down.
  EXPECT_EQ(c.pixel(70, 50), kRed);
  EXPECT_EQ(c.pixel(70, 30), kWhite);
  EXPECT_EQ(c.pixel(95, 70), kWhite);  // beyond its last x
}

TEST(Canvas, TextSitsOnItsBaselineByAnchorAndVerticalTextRunsUp) {
  qb::test::BoxGlyphs glyphs;
  EXPECT_FLOAT_EQ(Canvas::textWidth(glyphs, "ab", 12), 20);
  Canvas c(200, 200, kWhite);
  c.text(glyphs, "ab", 50, 100, 12, kRed, Anchor::End);  // x 30..50, y 90..100
  EXPECT_EQ(c.pixel(35, 95), kRed);
  EXPECT_EQ(c.pixel(55, 95), kWhite);
  EXPECT_EQ(c.pixel(35, 102), kWhite);
  c.text(glyphs, "ab", 150, 100, 12, kRed, Anchor::Start, true);  // x 140..150, y 80..100
  EXPECT_EQ(c.pixel(145, 85), kRed);
  EXPECT_EQ(c.pixel(145, 105), kWhite);
  EXPECT_EQ(c.pixel(155, 85), kWhite);
}
