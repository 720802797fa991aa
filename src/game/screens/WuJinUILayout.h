#pragma once
// The endless panel's layout: the frame with its close button, the "records" (best kills, best
// wave, runs, each a label and a value) and the easy and hard starts "button1" and "button2".
// WuJinUI binds these parts by the names given here.
namespace qb::engine {
class GameObject;
}

namespace qb::game {

void layoutWuJinUI(engine::GameObject& panel);

}  // namespace qb::game
