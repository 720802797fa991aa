#pragma once
// The small rules every screen's behaviour shares: the click that opens each button handler
// (click(), beside the sound player so the sponsor break's card plays it too), and a text or
// visibility set through a handle that may be empty (a part the layout lacks has already been
// reported when the screen bound it).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/MyAudioController.h"

namespace qb::game {

inline void put(const engine::Ref<engine::Text>& t, std::string s) {
  if (t) t->text = std::move(s);
}

template <class C>
void showOf(const engine::Ref<C>& c, bool on) {
  if (c) c->gameObject().setActive(on);
}

}  // namespace qb::game
