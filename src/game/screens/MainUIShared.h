#pragma once
// What the parts of MainUI's implementation share (MainUI.cpp, MainUISelection.cpp,
// MainUIFight.cpp, MainUIResults.cpp), beside every screen's rules (ScreenKit.h): the texts,
// the slides, the save, and the level records found by their index.
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/MainUI.h"
#include "game/screens/ScreenKit.h"
#include "game/state/GameData.h"
#include "game/state/LevelInfo.h"
#include "game/state/SaveInfo.h"

namespace qb::game::mainui {
using namespace qb::engine;

inline std::string lang(const std::string& key) { return MyI18N::Instance().getLang(key); }
inline void slide(SlidePiece& p, bool in, float delay = 0) {
  GameObject* o = p.obj.get();
  if (!o) return;
  tween::anchorMove(ui::rectOf(*o), in ? p.pos1 : p.pos0, MainUI::kSlideSeconds)
      .delay(delay)
      .unscaled();
}
inline SaveInfo* save() {
  GameData& gd = GameData::Instance();
  return gd.saveInfo ? &*gd.saveInfo : nullptr;
}
inline bool cityStatus(GameStatus s) {
  return s == GameStatus::MianCity || s == GameStatus::MianCityLeft ||
         s == GameStatus::MianCityRight;
}
// The first record of a level index, by its position in the list; -1 when there is none.
inline int recordIndex(const std::vector<LevelInfo>& list, int level) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].level == level) return static_cast<int>(i);
  return -1;
}
// The record of a level index, made with the count given when the list has none.
inline LevelInfo& recordFor(SaveInfo& s, int level, int unLock) {
  if (!s.levelInfoList) s.levelInfoList.emplace();
  auto& list = *s.levelInfoList;
  int i = recordIndex(list, level);
  if (i < 0) {
    LevelInfo info;
    info.level = level;
    info.unLock = unLock;
    info.tzTimes = 5;
    list.push_back(info);
    i = static_cast<int>(list.size()) - 1;
  }
  return list[static_cast<size_t>(i)];
}

}  // namespace qb::game::mainui
