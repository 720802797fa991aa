#pragma once
// The achievements panel's layout: the frame, the list "Scroll View/Content", and the cell
// template "templates/achvCell" (title, reward picture with its amount, progress text, the bar
// and its fill, the claim button) that AchvUI copies once per achievement. AchvUI and
// AchvCellPanel bind these parts by the names given here.
namespace qb::engine {
class GameObject;
}

namespace qb::game {

void layoutAchvUI(engine::GameObject& panel);

}  // namespace qb::game
