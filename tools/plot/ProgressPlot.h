#pragma once
// The progression chart of campaign runs: levels cleared by the end of each day, one group of
// runs per series (say, the seeds with advertisements off, and with them on), drawn as the
// median over the group's runs with the band from its lowest to its highest run. A day only
// counts the runs that reached it, so a run that broke off early narrows the band after its
// last day instead of pulling the median down.
#include <string>
#include <vector>

#include "plot/CampaignRun.h"
#include "plot/Canvas.h"
#include "render/GlyphSource.h"

namespace qb::plot {

struct Series {
  std::string label;
  std::vector<CampaignRun> runs;
};

// Per day of a series: the median, lowest and highest progress over the runs of that day.
struct DaySpread {
  int day = 0;
  double median = 0, low = 0, high = 0;
  int runs = 0;
};
std::vector<DaySpread> spread(const Series& series);

// Where the data sits on the canvas.
struct PlotFrame {
  float left = 0, top = 0, right = 0, bottom = 0;  // the plot area in pixels
  double dayMin = 1, dayMax = 2, progressMax = 1;
  glm::vec2 toPixel(double day, double progress) const;
};

struct PlotOptions {
  int width = 1200, height = 720;
  std::string title = "Campaign progression";
};

struct ProgressPlot {
  Canvas canvas;
  PlotFrame frame;
};

ProgressPlot plotProgress(const std::vector<Series>& series, render::GlyphSource& glyphs,
                          const PlotOptions& options = {});

// The colour series i is drawn in.
Rgb seriesColor(size_t index);

}  // namespace qb::plot
