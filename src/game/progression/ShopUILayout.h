#pragma once
// The weapon shop's layout: the frame, the list of weapons "WqPanel/Scroll View", and the cell
// template "templates/wqCell" (picture, name, level, description, the attack and interval
// lines, the buy button with its prices, the equip button) that ShopUI copies once per weapon.
// ShopUI and wqPanel bind these parts by the names given here.
namespace qb::engine {
class GameObject;
}

namespace qb::game {

void layoutShopUI(engine::GameObject& panel);

}  // namespace qb::game
