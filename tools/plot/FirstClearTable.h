#pragma once
// The first-clear days of a group of campaign runs as a markdown table: a row per level, a
// column per difficulty, each cell the earliest and latest day over the runs ("3-7", or "4"
// when they agree), with "(k/n)" when only k of the n runs cleared it and "-" when none did.
// Below it, a row with the day (and stage) of each run's last first clear. Only runs that
// finished (printed their first-clear line) count; the others are named as unfinished.
#include <string>

#include "plot/ProgressPlot.h"

namespace qb::plot {

std::string firstClearTable(const Series& series);

}  // namespace qb::plot
