#pragma once
// The main overlay's layout: under its root the money and diamond header, the start button in
// its sliding holder with the glow behind it, the city's two view buttons, the level selection
// and the fight's score board with pause and fast-forward; on the canvas beside it the results
// panel "slPanel" and the pause panel "PausePanel". MainUI binds these parts by the names given
// here (and the joystick and skill bar by theirs).
namespace qb::engine {
class GameObject;
}

namespace qb::game {

// root: the overlay's object on the canvas (stretched over it here), inactive until laid out.
void layoutMainUI(engine::GameObject& root, engine::GameObject& canvas);

}  // namespace qb::game
