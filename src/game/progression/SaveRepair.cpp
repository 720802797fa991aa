/*
 * Fits a loaded save to the plant kinds and weapons the game has now. The plant locks are padded
 * first, then the weapon list gets an owned starter if it needs one, and last the equipment moves
 * off an unknown weapon. That order matters, because the last step relies on the list holding a
 * record by then.
 */
#include "game/progression/SaveRepair.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/state/GameData.h"

namespace qb::game::prog {
using engine::Log;

bool repairSave(SaveInfo& s, const std::vector<int>& known) {
  bool changed = false;
  if (!s.shopLock || s.shopLock->size() < kPlantKinds) {
    const size_t had = s.shopLock ? s.shopLock->size() : 0;
    if (!s.shopLock) s.shopLock.emplace();
    s.shopLock->resize(kPlantKinds, 0);
    Log::infof("save: shopLock held {} of {} plant kinds; the rest start locked", had, kPlantKinds);
    changed = true;
  }
  // This alone does not set changed: a fresh list is empty, so the starter branch below runs and
  // sets it.
  if (!s.wqTa.wqList) s.wqTa.wqList.emplace();
  auto& list = *s.wqTa.wqList;
  auto isKnown = [&](int id) { return std::find(known.begin(), known.end(), id) != known.end(); };
  const bool anyKnown = std::any_of(
      list.begin(), list.end(), [&](const WqInfo& w) { return known.empty() || isKnown(w.id); });
  if (list.empty() || !anyKnown) {
    WqInfo w;
    w.id = kStarterWeapon;
    w.unLock = 1;
    w.Level.set(1);
    // Beside unknown records the starter goes in unequipped, and the step below hands it the
    // equipment. With known {1, 2} and a list of just weapon 40, 40 loses equip and 1 gets it.
    w.equip = list.empty() ? 1 : 0;
    Log::infof("save: no weapon the game knows is owned; the starter weapon {} is given back",
               kStarterWeapon);
    list.push_back(w);
    changed = true;
  }
  if (!known.empty()) {
    for (const WqInfo& w : list)
      if (!isKnown(w.id))
        Log::infof("save: weapon {} is not in the content; kept, not shown", w.id);
    // The record the battle would carry: the equipped one, else the first.
    auto equipped =
        std::find_if(list.begin(), list.end(), [](const WqInfo& w) { return w.equip == 1; });
    // The list cannot be empty here, since an empty one has just received the starter.
    if (equipped == list.end()) equipped = list.begin();
    if (!isKnown(equipped->id)) {
      const int was = equipped->id;
      for (WqInfo& w : list) w.equip = 0;
      auto first =
          std::find_if(list.begin(), list.end(), [&](const WqInfo& w) { return isKnown(w.id); });
      if (first != list.end()) first->equip = 1;
      Log::infof("save: the carried weapon {} is not in the content; weapon {} is equipped", was,
                 first != list.end() ? first->id : 0);
      changed = true;
    }
  }
  return changed;
}

bool repairCurrentSave() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return false;
  std::vector<int> known;
  // Without a controller the id list stays empty, which repairSave takes as "content unknown": a
  // non-empty weapon list is then left alone.
  if (WqController* wc = GameData::Instance().wqController.get())
    for (auto& w : wc->zwqList)
      if (w) known.push_back(w->id);
  return repairSave(*s, known);
}

}  // namespace qb::game::prog
