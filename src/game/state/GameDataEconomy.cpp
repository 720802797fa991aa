// The economy rules and number formatters of GameData.
#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/state/GameData.h"

namespace qb::game {
namespace {
// Each stack of a skill effect adds this fraction: a Count of 3 makes the damage factor 3 * 0.05 +
// 1 = 1.15.
constexpr float kStackStep = 0.05f;

// Stands in while GameData has no wallBonus. Level 10 gives 0.2 for damage and 0.1 for the As
// value.
class DefaultWallBonus final : public WallBonus {
 public:
  float calaWx_ad(int level) const override { return static_cast<float>(level) / 50.0f; }
  float calaWx_as(int level) const override { return static_cast<float>(level) / 100.0f; }
};

// GameData is asked on each call, so a change of its wallBonus shows at once. The fallback is
// static because a reference to it leaves the function.
const WallBonus& wall() {
  static const DefaultWallBonus fallback;
  const WallBonus* w = GameData::Instance().wallBonus();
  return w ? *w : fallback;
}

// The last active effect of a skill id, as the final values read it.
const SkillWrapper* lastEffect(int id) {
  // Searching from the back makes a later entry hide an earlier one with the same id; their counts
  // are not summed. The pointer aims into the list, so use it before the list changes.
  const auto& list = GameData::Instance().SkillWrappers;
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->id == id) return &*it;
  return nullptr;
}

// A weapon without a record stops a debug build at the assert. With asserts off it counts as level
// 0, which leaves its base values.
int weaponLevel(const WqDef& w) {
  const WqInfo* info = GameData::getWqInfoByWq(&w);
  assert(info && "the current weapon has no record");
  return info ? info->Level.get() : 0;
}
}  // namespace

int GameData::truncate(double x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (x <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

// Grows by a fifth per level: base 55 at level 2 is 1.44 * 55 = 79.2, so 79.
int GameData::calaMoneyByLevel(int baseMoney, int level) {
  return truncate(std::pow(1.2, level) * baseMoney);
}

// The base is in thousandths: 90000 at level 2 is 129.6, so 129. Smaller results, also from a zero
// or negative base, become 100.
int GameData::calaDiamondByLevel(int baseDiamond, int level) {
  const int v = truncate(std::pow(1.2, level) * baseDiamond / 1000);
  return v <= 100 ? 100 : v;
}

// Quadruples per level: 100 at level 0, 6400 at level 3. From level 13 the product passes the
// 32-bit range and truncate holds it at the maximum.
int GameData::calaMainCityCost(int curLevel) {
  const int v = truncate(std::pow(4.0, curLevel) * 100);
  return v <= 100 ? 100 : v;
}

CostInfo GameData::getPlantKengPrice(int index) {
  struct Row {
    int last;
    CostType type;
    int amount;
  };
  // Rows must stay sorted by last, since the first row with index <= last wins: index 7 passes the
  // row ending at 5 and takes the one ending at 10, 1000 diamonds.
  static constexpr Row kRows[] = {
      {0, CostType::Money, 500},     {1, CostType::Money, 2000},    {2, CostType::Money, 5000},
      {3, CostType::Money, 10000},   {4, CostType::Diamond, 500},   {5, CostType::Diamond, 800},
      {10, CostType::Diamond, 1000}, {16, CostType::Diamond, 3000}, {28, CostType::Diamond, 5000},
  };
  CostInfo c;
  c.costType = CostType::Diamond;
  int amount = 10000;
  // A negative index, or one above 28, matches no row and keeps the 10000 diamonds set above.
  if (index >= 0)
    for (const Row& r : kRows)
      if (index <= r.last) {
        c.costType = r.type;
        amount = r.amount;
        break;
      }
  c.Cost.set(amount);
  return c;
}

// The pointer aims into the loaded save, so writing through it changes the save, and adding
// weapons may leave it dangling. Null also means that the weapon has no record.
WqInfo* GameData::getWqInfoByWq(const WqDef* wq) {
  auto& save = Instance().saveInfo;
  if (!wq || !save || !save->wqTa.wqList) return nullptr;
  for (WqInfo& i : *save->wqTa.wqList)
    if (i.id == wq->id) return &i;
  return nullptr;
}

// With no record marked as equipped, the first one serves, so null means only that there is no
// save or no weapon in it.
WqInfo* GameData::getEquipWqInfo() {
  auto& save = Instance().saveInfo;
  if (!save || !save->wqTa.wqList || save->wqTa.wqList->empty()) return nullptr;
  for (WqInfo& i : *save->wqTa.wqList)
    if (i.equip == 1) return &i;
  return &save->wqTa.wqList->front();
}

int GameData::wallLevel(WxType wx) {
  const auto& save = Instance().saveInfo;
  if (!save) return 0;
  switch (wx) {
    case WxType::Metal:
      return save->WxMetalLevel;
    case WxType::Wood:
      return save->WxWoodLevel;
    case WxType::Water:
      return save->WxWaterLevel;
    case WxType::Fire:
      return save->WxFireLevel;
    case WxType::Earth:
      return save->WxEarthLevel;
  }
  return 0;
}

// Looks up both levels and leaves the formula to the overload below, which can also be asked about
// levels the player does not have.
int GameData::calaFinalAd(const WqDef& w) {
  return calaFinalAd(w, weaponLevel(w), wallLevel(w.wx));
}

// The level, wall and skill factors multiply, and only the end result is truncated. With Ad 105,
// adRate 0.1, L 5, a wall bonus of 0.2 and 2 stacks: 105 * 1.5 * 1.2 * 1.1 = 207.9, so 207.
int GameData::calaFinalAd(const WqDef& w, int L, int wallLv) {
  const float B = wall().calaWx_ad(wallLv);
  float r = w.adRate * static_cast<float>(L);
  r = r + 1;
  r = r * static_cast<float>(w.Ad.get());
  r = r * (B + 1);
  if (const SkillWrapper* e = lastEffect(SkillId::kDamage))
    r = r * (static_cast<float>(e->Count.get()) * kStackStep + 1);
  return truncate(r);
}

float GameData::calaFinalAs(const WqDef& w) {
  return calaFinalAs(w, weaponLevel(w), wallLevel(w.wx));
}

// Here the bonuses are summed and then divide As, so a larger sum gives a smaller result: As 1
// with 0.2 from the level, 0.1 from the wall and 0.2 from 4 stacks gives 1 / 1.5, about 0.67.
float GameData::calaFinalAs(const WqDef& w, int L, int wallLv) {
  const float B = wall().calaWx_as(wallLv);
  float c = w.asRate * static_cast<float>(L);
  c = c + B;
  if (const SkillWrapper* e = lastEffect(SkillId::kFireRate))
    c = c + static_cast<float>(e->Count.get()) * kStackStep;
  return w.As * (1 / (c + 1));
}

int GameData::calaFinalAd() {
  const MainWeaponSource* src = Instance().mainWeapon();
  const WqDef* w = src ? src->currentMainWeapon() : nullptr;
  assert(w && "calaFinalAd without a current main weapon");
  return w ? calaFinalAd(*w) : 0;
}

float GameData::calaFinalAs() {
  const MainWeaponSource* src = Instance().mainWeapon();
  const WqDef* w = src ? src->currentMainWeapon() : nullptr;
  assert(w && "calaFinalAs without a current main weapon");
  return w ? calaFinalAs(*w) : 0.0f;
}

// The level's share of the damage alone, without wall or skill and not truncated: Ad 105, adRate
// 0.1 and level 5 give 52.5.
float GameData::calaUpAd(const WqDef& wq, const WqInfo* wqInfo) {
  if (!wqInfo) return 0;
  return (wq.adRate * static_cast<float>(wqInfo->Level.get())) * static_cast<float>(wq.Ad.get());
}

float GameData::calaUpAs(const WqDef& wq, const WqInfo* wqInfo) {
  if (!wqInfo) return 0;
  return wq.As * (wq.asRate * static_cast<float>(wqInfo->Level.get()));
}

void GameData::addAchvById(int id, int count) {
  auto& save = Instance().saveInfo;
  if (!save) {
    engine::Log::error("addAchvById: no save record is loaded");
    return;
  }
  save->achvTa.getAchvInfoById(id).Count.add(count);
}

std::string GameData::formatNumber(double num) { return fmt::format("{}", truncate(num)); }
std::string GameData::formatNumber(float num) { return formatNumber(static_cast<double>(num)); }
std::string GameData::formatMoney(float num) { return fmt::format("${}", formatNumber(num)); }
// The fraction is cut, not rounded: 0.256 shows as "25%".
std::string GameData::formatPercent(float num) {
  return fmt::format("{}%", formatNumber(num * 100.0f));
}

std::string GameData::format2dec(float num) {
  // A float times 100 is exact in double, so this rounds halves away from zero exactly.
  const double hundredths = std::round(static_cast<double>(num) * 100.0);
  if (!std::isfinite(hundredths)) return fmt::format("{:.2f}", num);
  // Below this bound the cast fits int64_t with room to spare. The sign comes from the rounded
  // value, so -0.004 shows as "0.00" without a minus, and -1.125 as "-1.13".
  if (std::fabs(hundredths) < 1e17) {
    const auto h = static_cast<int64_t>(hundredths);
    const uint64_t a = static_cast<uint64_t>(h < 0 ? -h : h);
    return fmt::format("{}{}.{:02}", h < 0 ? "-" : "", a / 100, a % 100);
  }
  return fmt::format("{:.2f}", hundredths / 100.0);
}

// Hours are padded to two digits but not capped: 3725.9 gives 62 minutes, then 1 hour, 2 minutes
// and 5 seconds, "01:02:05". The test below also turns NaN into 0.
std::string GameData::formatSeconds(double s) {
  // A clock set back makes a remaining time negative: nothing is left to wait for.
  if (!(s > 0)) s = 0;
  const int m = truncate(s / 60);
  const int h = m / 60;
  const int mm = m - 60 * h;
  const int sec = truncate(std::fmod(s, 60.0));
  return fmt::format("{}{}:{}{}:{}{}", m <= 599 ? "0" : "", h, mm <= 9 ? "0" : "", mm,
                     sec <= 9 ? "0" : "", sec);
}

}  // namespace qb::game
