#pragma once
// Small pieces every progression screen shares: the click sound that opens each handler, a
// text or visibility set through a handle that may be empty, and whether the game is in the
// city (where the opened-gift window and the daily bundle may show).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/MyAudioController.h"
#include "game/state/GameData.h"

namespace qb::game::prog {

inline void click() {
  if (MyAudioController* a = MyAudioController::Instance.get()) a->PlayButton();
}

inline void put(const engine::Ref<engine::Text>& t, std::string s) {
  if (t) t->text = std::move(s);
}

template <class C>
void showOf(const engine::Ref<C>& c, bool on) {
  if (c) c->gameObject().setActive(on);
}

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
