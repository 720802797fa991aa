#pragma once
// The wall panel's layout: the frame, the element ring with the emblem and the five element
// buttons, the selected element's name, description and four label/value rows, and the upgrade
// button with its money and diamond prices. QiangUI binds these parts by the names given here.
namespace qb::engine {
class GameObject;
}

namespace qb::game {

void layoutQiangUI(engine::GameObject& panel);

}  // namespace qb::game
