#pragma once
// The city panel's layout: the frame and its two overlapping sheets, "upPanel" (its tab, the
// city's picture in a ring, the level row and description, the upgrade button with its price)
// and "buildPanel" (its tab and a list of one cell per tower, named MainCityUI::kCellNames:
// picture, lock, build button with its price, name). MainCityUI binds these parts by the names
// given here.
namespace qb::engine {
class GameObject;
}

namespace qb::game {

void layoutMainCityUI(engine::GameObject& panel);

}  // namespace qb::game
