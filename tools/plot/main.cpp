// Charts and tables of campaign runs (the JSON lines of `quillbar campaign`):
//
//   qb_plot --out FILE.png [--table FILE.md] [--title TEXT] [--size WxH]
//           --series LABEL RUN.jsonl... [--series LABEL RUN.jsonl...]
//
// Each run is named after its file (seed-3.jsonl: seed-3). Exit 0 when everything asked for
// was written, 1 when a run could not be read or nothing could be drawn, 2 on bad usage.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/TtfGlyphSource.h"
#include "plot/FirstClearTable.h"
#include "plot/ProgressPlot.h"

using namespace qb;

namespace {
// The parsed command line. Each series entry pairs a label with its run files, in the order given;
// an empty table path means that no table is written.
struct Args {
  std::string out, table;
  plot::PlotOptions plot;
  std::vector<std::pair<std::string, std::vector<std::string>>> series;
};

// Returns the exit status for bad usage, so main can return the call directly.
int usage(const char* why) {
  std::fprintf(stderr,
               "qb_plot: %s\nusage: qb_plot --out FILE.png [--table FILE.md] [--title TEXT] "
               "[--size WxH] --series LABEL RUN.jsonl... [--series LABEL RUN.jsonl...]\n",
               why);
  return 2;
}

// Returns an empty string on success, else what was wrong.
std::string parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last, without its value, matches no branch that needs one and ends up as an
    // unexpected argument.
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      a.out = argv[++i];
    } else if (arg == "--table" && hasValue) {
      a.table = argv[++i];
    } else if (arg == "--title" && hasValue) {
      a.plot.title = argv[++i];
    } else if (arg == "--size" && hasValue) {
      int w = 0, h = 0;
      char end = 0;
      // The extra %c catches trailing text: "1200x720" converts 2 items, "1200x720px" converts 3
      // and is refused, and "1200" converts only 1.
      if (std::sscanf(argv[++i], "%dx%d%c", &w, &h, &end) != 2 || w < 200 || h < 150 || w > 8000 ||
          h > 8000)
        return "--size wants WxH between 200x150 and 8000x8000";
      a.plot.width = w, a.plot.height = h;
    } else if (arg == "--series" && hasValue) {
      // Opens a new group; the file names that follow belong to it until the next --series.
      a.series.push_back({argv[++i], {}});
    } else if (arg.rfind("--", 0) != 0 && !a.series.empty()) {
      a.series.back().second.push_back(arg);
    } else {
      return "unexpected argument " + arg;
    }
  }
  if (a.out.empty()) return "--out is required";
  if (a.series.empty()) return "at least one --series is required";
  // Checked after the loop, since a label's files come after it and only the end shows that none
  // did.
  for (auto& [label, files] : a.series)
    if (files.empty()) return "series " + label + " has no run files";
  return {};
}
}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (const std::string why = parse(argc, argv, a); !why.empty()) return usage(why.c_str());
  std::vector<plot::Series> series;
  size_t dayLines = 0;
  for (auto& [label, files] : a.series) {
    // The reference is used only until the next emplace_back, which may move the elements.
    plot::Series& se = series.emplace_back();
    se.label = label;
    for (const std::string& file : files) {
      plot::CampaignRun run;
      std::string error;
      // One unreadable run ends the program before any output file is written.
      if (!plot::readCampaignRun(file, run, error)) {
        std::fprintf(stderr, "qb_plot: %s\n", error.c_str());
        return 1;
      }
      if (run.skippedLines > 0)
        std::fprintf(stderr, "qb_plot: %s: %d line(s) skipped, not campaign lines\n", file.c_str(),
                     run.skippedLines);
      // Only a warning: the run stays in the series, so its days still count in the chart, while
      // the table lists it by name as unfinished.
      if (!run.finished())
        std::fprintf(stderr, "qb_plot: %s: no first-clear line, the run did not finish\n",
                     file.c_str());
      // Has to come before the move below, which may leave run.days empty.
      dayLines += run.days.size();
      se.runs.push_back(std::move(run));
    }
  }
  // The total covers all series, so one series without days does not stop the chart as long as
  // another has some.
  if (dayLines == 0) {
    std::fprintf(stderr, "qb_plot: no day lines in any run, nothing to draw\n");
    return 1;
  }
  platform::TtfGlyphSource glyphs;
  if (glyphs.openFonts() == 0) {
    std::fprintf(stderr, "qb_plot: no font could be opened for the labels\n");
    return 1;
  }
  const plot::ProgressPlot chart = plot::plotProgress(series, glyphs, a.plot);
  // The image is written before the table, so a table that fails leaves the finished PNG in place.
  if (!chart.canvas.writePng(a.out)) {
    std::fprintf(stderr, "qb_plot: cannot write %s\n", a.out.c_str());
    return 1;
  }
  if (!a.table.empty()) {
    std::ofstream t(a.table);
    for (const plot::Series& se : series) t << plot::firstClearTable(se) << '\n';
    // Output is buffered, so a write error may show up only on the flush. The test also catches a
    // file that could not be opened.
    if (!t.flush()) {
      std::fprintf(stderr, "qb_plot: cannot write %s\n", a.table.c_str());
      return 1;
    }
  }
  return 0;
}
