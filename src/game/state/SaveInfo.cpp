#include "game/state/SaveInfo.h"

namespace qb::game {

SaveInfo SaveInfo::newGame() {
  SaveInfo s;
  s.Money.set(100);
  s.Diamond.set(0);
  s.mainTa = MainTa{};
  s.mainTa.Level.setEqual();
  s.wqTa = WqTa{};
  s.wqTa.unLock = 1;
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
  s.shopLock.emplace(8, 0);
  s.guide = 0;
  return s;
}

}  // namespace qb::game
