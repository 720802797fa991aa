/*
 * Keeps two parts of the save record in step: the list of growing plants and the array of plots,
 * which stores kinds only. Planting writes a kind into a plot, drawing pairs plots with plants
 * again through plotPlants, and a harvest clears a plot and turns the kind into a reward by
 * rewardRange, drawReward and grant. The plot functions never touch the plant list, so a caller
 * has to change both. Either part may be absent from a record, and each function allows for that.
 */
#include "game/progression/garden.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/state/AchvInfo.h"
#include "game/state/GameData.h"
#include "game/state/SkillWrapper.h"
#include "game/state/Wallet.h"

namespace qb::game::garden {

std::vector<Plant>& plants(SaveInfo& s) {
  if (!s.plantTa.list) s.plantTa.list.emplace();
  return *s.plantTa.list;
}

int plantCount(const SaveInfo& s) {
  return s.plantTa.list ? static_cast<int>(s.plantTa.list->size()) : 0;
}

void sizePlots(SaveInfo& s, int plotCount) {
  if (!s.plantPosRelId) s.plantPosRelId.emplace();
  auto& plots = *s.plantPosRelId;
  if (static_cast<int>(plots.size()) < plotCount)
    plots.resize(static_cast<size_t>(std::max(plotCount, 0)), kFree);
}

int placePlot(SaveInfo& s, int kind, int plotCount) {
  // Guarantees at least plotCount entries, so the loop below stays in range.
  sizePlots(s, plotCount);
  auto& plots = *s.plantPosRelId;
  for (int i = 0; i < plotCount; ++i)
    if (plots[static_cast<size_t>(i)] == kFree) {
      plots[static_cast<size_t>(i)] = kind;
      return i;
    }
  return -1;
}

// With two plants of kind 3 on plots 0 and 2, harvesting either one frees plot 0, and the plant
// left in the list is then shown on plot 2.
int clearPlot(SaveInfo& s, int kind) {
  if (!s.plantPosRelId) return -1;
  auto& plots = *s.plantPosRelId;
  for (size_t i = 0; i < plots.size(); ++i)
    if (plots[i] == kind) {
      plots[i] = kFree;
      return static_cast<int>(i);
    }
  return -1;
}

// The pointer leads into the list's own storage, so adding or erasing plants makes it stale.
Plant* find(SaveInfo& s, const Plant& p) {
  if (!s.plantTa.list) return nullptr;
  auto& l = *s.plantTa.list;
  auto it = std::find(l.begin(), l.end(), p);
  return it == l.end() ? nullptr : &*it;
}

int stage(const Plant& p, int now) {
  if (ripe(p, now)) return kStages - 1;
  // 64 bits, so neither the differences nor the tripling below can overflow an int.
  const int64_t total = int64_t{p.endTime} - p.startTime;
  const int64_t done = int64_t{now} - p.startTime;
  // A clock set back before the planting gives a seed, not a negative stage. Otherwise, with start
  // 100 and end 400, second 250 gives 150 * 3 / 300 = 1, the sprout.
  if (total <= 0 || done <= 0) return 0;
  // Seed for the first third, sprout for the second, grown for the last.
  return static_cast<int>(std::min<int64_t>(done * 3 / total, 2));
}

std::vector<const Plant*> plotPlants(const SaveInfo& s, int plotCount) {
  std::vector<const Plant*> out(static_cast<size_t>(std::max(plotCount, 0)), nullptr);
  if (!s.plantPosRelId || !s.plantTa.list) return out;
  const auto& plots = *s.plantPosRelId;
  // Marks plants already standing somewhere, so two plots of one kind get two different plants:
  // plots {3, -1, 3} with plants A and B of kind 3 give {A, null, B}.
  std::vector<bool> taken(s.plantTa.list->size(), false);
  const int n = std::min(plotCount, static_cast<int>(plots.size()));
  for (int i = 0; i < n; ++i) {
    const int kind = plots[static_cast<size_t>(i)];
    if (!validKind(kind)) continue;
    for (size_t k = 0; k < taken.size(); ++k)
      if (!taken[k] && (*s.plantTa.list)[k].id == kind) {
        taken[k] = true;
        out[static_cast<size_t>(i)] = &(*s.plantTa.list)[k];
        break;
      }
  }
  return out;
}

RewardRange rewardRange(int kind) {
  switch (kind) {
    case 0:
      return {SkillId::kDamage};
    case 1:
      return {SkillId::kKillMoney};  // kinds 1 and 2 give skills 3 and 2, in that order
    case 2:
      return {SkillId::kFireRate};
    case 3:
      return {SkillId::kStrike};
    case 4:
      return {-1, 200, 399};
    case 5:
      return {-1, 2000, 2999};
    case 6:
      return {-1, 0, 0, 15, 29};
    case 7:
      return {-1, 0, 0, 100, 199};
    default:
      // An unknown kind yields skill -1 and zero ranges, which drawReward turns into an empty
      // reward.
      return {};
  }
}

Reward drawReward(int kind) {
  const RewardRange r = rewardRange(kind);
  Reward out;
  out.skill = r.skill;
  // The upper bound is exclusive, hence the + 1: kind 4 calls Range(200, 400) and gets 200 to 399.
  // A zero upper end means no draw.
  if (r.moneyHi > 0) out.money = engine::Random::Range(r.moneyLo, r.moneyHi + 1);
  if (r.diamondHi > 0) out.diamond = engine::Random::Range(r.diamondLo, r.diamondHi + 1);
  return out;
}

void grant(SaveInfo& s, const Reward& r) {
  // Skill id k is stocked in SkillCount(k + 1).
  MaskedInt* counts[SkillId::kCount] = {&s.SkillCount1, &s.SkillCount2, &s.SkillCount3,
                                        &s.SkillCount4};
  // The charge and the achievement counts come before the payout, so that its save includes them.
  // A reward of only a skill still goes through the payout with 0 and 0 for that save.
  if (r.skill >= 0 && r.skill < SkillId::kCount) counts[r.skill]->add(1);
  if (r.money > 0) GameData::addAchvById(AchvId::kGetMoneyCount, r.money);
  if (r.diamond > 0) GameData::addAchvById(AchvId::kGetDiamondCount, r.diamond);
  // Pays out and saves: a harvest the player saw is never lost to a crash.
  wallet::payout(r.money, r.diamond);
}

}  // namespace qb::game::garden
