#pragma once
// The garden's rules on the save record, apart from any panel: the plot array, ripeness, the
// clock set back, the harvest's reward by kind. Times are game seconds (GameData::date2Second).
//
// A plot holds only a plant kind (or -1), not which plant; plants of a kind stand on that
// kind's plots in list order. A stored kind outside 0..7 is kept as it is and shown nowhere.
#include <functional>
#include <vector>

#include "game/state/Plant.h"
#include "game/state/SaveInfo.h"

namespace qb::game::garden {

inline constexpr int kKinds = 8;
inline constexpr int kFree = -1;

inline bool validKind(int id) { return id >= 0 && id < kKinds; }
inline bool ripe(const Plant& p, int now) { return now >= p.endTime; }

// The growing plants; an absent list is created empty.
std::vector<Plant>& plants(SaveInfo& s);
int plantCount(const SaveInfo& s);

// Gives the plot array one entry per plot: created, or padded with free plots when it is
// shorter (a reloaded record stores an absent array as an empty one). A longer one keeps its
// extra entries, which stand on no plot.
void sizePlots(SaveInfo& s, int plotCount);
// Writes kind into the first free plot below plotCount; its index, or -1 when all are taken.
int placePlot(SaveInfo& s, int kind, int plotCount);
// Frees the first plot holding kind; its index, or -1 when none does.
int clearPlot(SaveInfo& s, int kind);

// The first plant equal to p, or null: a harvest looks its plant up by value at the click.
Plant* find(SaveInfo& s, const Plant& p);

// Growth stage 0 (seed) .. 3 (ripe) by the share of the growth time passed.
int stage(const Plant& p, int now);
inline constexpr int kStages = 4;

// The plant standing on each of the first plotCount plots (null for a free plot, an unknown
// kind or a kind with more plots than plants).
std::vector<const Plant*> plotPlants(const SaveInfo& s, int plotCount);

// What a harvest of a kind yields: a skill charge (SkillId, or -1), money or diamonds, each
// drawn once from [lo, hi], both ends included.
struct RewardRange {
  int skill = -1;
  int moneyLo = 0, moneyHi = 0;
  int diamondLo = 0, diamondHi = 0;
};
RewardRange rewardRange(int kind);

struct Reward {
  int skill = -1;
  int money = 0;
  int diamond = 0;
};
Reward drawReward(int kind);
// Adds the reward to the record, counts money and diamonds toward their achievements, and
// saves (money and diamonds through the wallet).
void grant(SaveInfo& s, const Reward& r);

}  // namespace qb::game::garden
