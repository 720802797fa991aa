#pragma once
// The dialog's layout: the frame, the body text "text1", the confirm button "button1" and the
// advertisement button "adButton". MyTipUI binds these parts by the names given here.
namespace qb::engine {
class GameObject;
}

namespace qb::game {

void layoutMyTipUI(engine::GameObject& panel);

}  // namespace qb::game
