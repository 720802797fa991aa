#pragma once
// What the progression screens share beyond every screen's rules (ScreenKit): whether the
// game is in the city (where the opened-gift window and the daily bundle may show), and the
// re-render of the shown panels.
#include "game/screens/ScreenKit.h"
#include "game/state/GameData.h"

namespace qb::game::prog {

using game::click;
using game::put;
using game::showOf;

inline bool inCity() {
  switch (GameData::Instance().gameStatus) {
    case GameStatus::MianCity:
    case GameStatus::MianCityLeft:
    case GameStatus::MianCityRight:
    case GameStatus::SelectLevel:
      return true;
    default:
      return false;
  }
}

// Re-renders every panel on the panel stack through its start-of-show hook (after a change
// of language, so nothing on screen keeps the old one).
void refreshShownPanels();

}  // namespace qb::game::prog
