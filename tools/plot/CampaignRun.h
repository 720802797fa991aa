#pragma once
// One campaign run as the campaign command prints it: a JSON line per day, then the first-clear
// line. Lines that are not JSON objects of either kind (a stray log line, a line cut short when
// the run was killed) are skipped and counted, never fatal: a run that broke off still shows
// the days it played. A run without its first-clear line did not finish.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace qb::plot {

struct DayPoint {
  int day = 0;
  int level = 0;       // highest level with a cleared difficulty; 0: nothing cleared yet
  int difficulty = 0;  // highest cleared difficulty of that level (1..5)
  // Levels cleared, a difficulty counting as a fifth: level 2 difficulty 3 is 1.6.
  double progress() const { return level > 0 ? level - 1 + difficulty / 5.0 : 0.0; }
};

struct FirstClear {
  int level = 0, difficulty = 0;
  std::optional<int> day;  // empty: never cleared in the run
  std::optional<int> fights;
};

struct CampaignRun {
  std::string name;
  std::vector<DayPoint> days;  // in day order, one per day
  std::optional<std::vector<FirstClear>> firstClear;
  int skippedLines = 0;
  bool finished() const { return firstClear.has_value(); }
  // The last day a stage was first cleared on, and that stage.
  std::optional<FirstClear> lastFirstClear() const;
};

CampaignRun parseCampaignRun(std::istream& in, std::string name);
// False (error filled) when the file cannot be read.
bool readCampaignRun(const std::string& path, CampaignRun& run, std::string& error);

}  // namespace qb::plot
