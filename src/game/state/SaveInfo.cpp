/*
 * Builds the record a new game starts from, and raises levels that are too low in an existing
 * record. Both write masked figures through MaskedInt, so value and key change together.
 */
#include "game/state/SaveInfo.h"

#include <fmt/format.h>

namespace qb::game {

std::vector<std::string> SaveInfo::repairLevels() {
  std::vector<std::string> out;
  auto atLeast = [&](MaskedInt& m, int least, std::string what) {
    if (m.get() >= least) return;
    // The line is built before set because it quotes the old figure: a level of -3 reads "was -3;
    // it is 1 now" for a weapon.
    out.push_back(fmt::format("{} was {}; it is {} now", what, m.get(), least));
    m.set(least);
  };
  atLeast(mainTa.Level, 0, "the city level");
  atLeast(WxFireLevel, 0, "the fire wall level");
  atLeast(WxMetalLevel, 0, "the metal wall level");
  atLeast(WxWoodLevel, 0, "the wood wall level");
  atLeast(WxWaterLevel, 0, "the water wall level");
  atLeast(WxEarthLevel, 0, "the earth wall level");
  atLeast(plantTa.Level, 0, "the garden tower level");
  atLeast(plantTa.MaxCount, 0, "the growing slots bought");
  atLeast(monsterTa.Level, 0, "the endless tower level");
  if (wqTa.wqList)
    for (WqInfo& w : *wqTa.wqList) atLeast(w.Level, 1, fmt::format("the level of weapon {}", w.id));
  if (achvTa.list)
    for (AchvInfo& a : *achvTa.list)
      atLeast(a.Level, 0, fmt::format("the level of achievement {}", a.id));
  return out;
}

SaveInfo SaveInfo::newGame() {
  SaveInfo s;
  s.Money.set(100);
  s.Diamond.set(0);
  s.mainTa = MainTa{};
  s.mainTa.Level.setEqual();
  s.wqTa = WqTa{};
  s.wqTa.unLock = 1;
  // emplace makes the absent list present, then adds the one weapon. It is marked as equipped, so
  // getEquipWqInfo finds it.
  WqInfo& first = s.wqTa.wqList.emplace().emplace_back();
  first.equip = 1;
  first.id = 1;
  first.Level.set(1);
  first.unLock = 1;
  s.achvTa = AchvTa{};
  s.adTa = AdTa{};
  s.giftTa = GiftTa{};
  s.monsterTa = MonsterTa{};
  s.plantTa = PlantTa{};
  s.levelInfoList.emplace();
  // One entry for each plant kind 0..7, all locked.
  s.shopLock.emplace(8, 0);
  s.guide = 0;
  return s;
}

}  // namespace qb::game
