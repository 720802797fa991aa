/*
 * Forwards the battle's reads and writes to the GameData singleton, with fallbacks where the save
 * or the main weapon may be absent. Stock reads and writes share one lookup from skill id to save
 * field. The controllers register themselves here, and newGame() resets the save before applying a
 * setup to it.
 */
#include "game/battle/StateLink.h"

#include <algorithm>
#include <limits>

#include "game/battle/FightController.h"
#include "game/battle/JoyController.h"
#include "game/battle/WqController.h"
#include "game/state/GameData.h"

namespace qb::game::link {
namespace {
GameData& gd() { return GameData::Instance(); }
// Null without a save or for an unknown id; skillStock() then reads 0 and setSkillStock() drops
// the write.
MaskedInt* stockField(int id) {
  auto& s = gd().saveInfo;
  if (!s) return nullptr;
  switch (id) {
    case SkillId::kDamage:
      return &s->SkillCount1;
    case SkillId::kFireRate:
      return &s->SkillCount2;
    case SkillId::kKillMoney:
      return &s->SkillCount3;
    case SkillId::kStrike:
      return &s->SkillCount4;
    default:
      return nullptr;
  }
}
}  // namespace

GameStatus status() { return gd().gameStatus; }
void setStatus(GameStatus st) { gd().gameStatus = st; }
int jidiHp() { return gd().JidiHp.get(); }
void setJidiHp(int hp) { gd().JidiHp.set(hp); }
int maxCount() { return gd().MaxCount.get(); }
int cityLevel() { return gd().saveInfo ? gd().saveInfo->mainTa.Level.get() : 0; }
void setCurLevel(int levelIndex) { gd().curLevel = levelIndex; }
std::vector<SkillWrapper>& skillWrappers() { return gd().SkillWrappers; }
void addAchvById(int id, int count) { GameData::addAchvById(id, count); }
int calaFinalAd() { return gd().mainWeapon() ? GameData::calaFinalAd() : 0; }
// The fallback is one second rather than 0 because the firing routine waits this long between
// shots.
float calaFinalAs() { return gd().mainWeapon() ? GameData::calaFinalAs() : 1.0f; }
// With base 10, wall level 5 and a carry of 0, bonus is 50: the kill pays 10 + 1 and leaves 17.
// The next has 50 + 17 = 67, pays 12 and leaves 1. Without a weapon W is 0, and the sum is capped
// at the int32 maximum.
int killMoney(int base, int64_t* carry) {
  const MainWeaponSource* src = gd().mainWeapon();
  const WqDef* w = src ? src->currentMainWeapon() : nullptr;
  const int64_t W = w ? std::max(GameData::wallLevel(w->wx), 0) : 0;
  // The wall's money bonus, level / 33, in whole coins rounded down.
  const int64_t bonus = int64_t{base} * W + (carry ? *carry : 0);
  if (carry) *carry = std::max<int64_t>(bonus % 33, 0);
  const int64_t m = int64_t{base} + bonus / 33;
  return static_cast<int>(std::min<int64_t>(m, std::numeric_limits<int32_t>::max()));
}

int equippedWqId() {
  const WqInfo* w = GameData::getEquipWqInfo();
  return w ? w->id : 0;
}
int skillStock(int id) {
  MaskedInt* f = stockField(id);
  return f ? f->get() : 0;
}
void setSkillStock(int id, int n) {
  if (MaskedInt* f = stockField(id)) f->set(n);
}

void registerFightController(FightController* c) { gd().fightController = c; }
void registerWqController(WqController* c) {
  gd().wqController = c;
  gd().plugMainWeapon(c, c);
}
void registerJoyController(JoyController* c) { gd().joyController = c; }
FightController* fightController() { return gd().fightController.get(); }
WqController* wqController() { return gd().wqController.get(); }
JoyController* joyController() { return gd().joyController.get(); }

void newGame(const PlayerSetup& setup) {
  GameData& g = gd();
  g.resetSaveInfo();
  SaveInfo& s = *g.saveInfo;
  s.mainTa.Level.set(setup.cityLevel);
  auto& list = *s.wqTa.wqList;
  // Unequipping all entries first leaves just the chosen weapon equipped.
  for (auto& w : list) w.equip = 0;
  WqInfo* rec = nullptr;
  for (auto& w : list)
    if (w.id == setup.weaponId) rec = &w;
  if (!rec) {
    list.push_back(WqInfo{});
    // Taken after the push, since growing the list can move its elements.
    rec = &list.back();
    rec->id = setup.weaponId;
    rec->unLock = 1;
  }
  rec->equip = 1;
  rec->Level.set(setup.weaponLevel);
  for (MaskedInt* m :
       {&s.WxMetalLevel, &s.WxWoodLevel, &s.WxWaterLevel, &s.WxFireLevel, &s.WxEarthLevel})
    m->set(setup.wallLevel);
  // Needs the save made by resetSaveInfo() above; without one these writes would be lost.
  for (int i = 0; i < SkillId::kCount; ++i) setSkillStock(i, setup.skillStock[i]);
  g.SkillWrappers.clear();
  g.gameStatus = GameStatus::MianCity;
}

}  // namespace qb::game::link
