#pragma once
// A headless player over simulated days: one saved game in one data folder, the device clock
// moved on a day at a time, and each day a game started as a new process starts it. Everything
// it does goes through the screens (the script driver's presses, drags, taps and waits); it
// reads the state only to decide. Each day it collects the offline reward, opens the free box,
// harvests and replants, claims achievements, watches the videos offered while the day's
// videos last (each playing its length out of the day's time), plays one endless run once the
// monster tower stands (left after 30 minutes), fights with the aiming bot (the furthest stage
// open, a few tries a day, else the stage won that pays best) and spends: towers and city levels
// that cost less than a day's income, then the best damage per price in each currency among the
// equipped weapon's next level, its element's wall level and the next weapon up, the strongest
// owned weapon in hand.
//
// It checks as it goes that no balance is ever negative and that a purchase the screen offered
// (the button pressable, its price covered) is paid; the first broken check ends the run.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace qb::game {

// CampaignOptions::videosPerDay: every video offered is watched.
inline constexpr int kEveryVideo = -1;

struct CampaignOptions {
  uint64_t seed = 1;
  int days = 10;
  double minutesPerDay = 60;          // device time played each day
  int videosPerDay = 3;               // 0: no video is ever ready; kEveryVideo: no limit
  double videoSeconds = 30;           // how long a video plays, out of the day's time
  double endlessLimitSeconds = 1800;  // an endless run still going then is left
  std::filesystem::path dataDir;      // the saved game's folder (made when missing)
  std::string contentDir;             // empty: the shipped content
  int triesPerStage = 3;              // losses in a day before stepping down
  double fightLimitSeconds = 900;     // a fight that has not ended by then is left as a loss
  engine::LocalDateTime start{2026, 1, 1, 8, 0, 0};
};

class Campaign {
 public:
  explicit Campaign(CampaignOptions options);
  ~Campaign();
  Campaign(const Campaign&) = delete;
  Campaign& operator=(const Campaign&) = delete;

  // Plays every day, one JSON line per day to out, then the first-clear line. False when a
  // check failed or the game did not open; error() says why (one line).
  bool run(std::ostream& out);
  const std::string& error() const { return error_; }
  // The day lines written so far and the first-clear table.
  const std::vector<nlohmann::json>& days() const { return days_; }
  nlohmann::json firstClear() const;

 private:
  struct Impl;
  bool playDay(int day, std::ostream& out, const std::shared_ptr<class ScriptClock>& clock);

  CampaignOptions options_;
  std::string error_;
  std::vector<nlohmann::json> days_;
  // By level index then difficulty - 1: the day and fight count of the first win.
  struct Clear {
    std::optional<int> day;
    int fights = 0;
  };
  std::vector<std::vector<Clear>> clears_;
  int totalFights_ = 0;
  // By stage (level index × 5 + difficulty - 1): what its fights paid, in how long.
  struct Pay {
    double money = 0, seconds = 0;
    int wins = 0;
  };
  std::vector<Pay> pay_;
  // Yesterday's income, the measure of what is within reach.
  int64_t moneyIncome_ = 0, diamondIncome_ = 0;
  int weaponsBought_ = 0;
};

}  // namespace qb::game
