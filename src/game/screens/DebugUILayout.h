#pragma once
// The diagnostics panel's layout, in the top left corner: the text "text" and one button per
// DebugUI::kActions entry, named and captioned after it. DebugUI binds these parts by the names
// given here.
namespace qb::engine {
class GameObject;
}

namespace qb::game {

void layoutDebugUI(engine::GameObject& panel);

}  // namespace qb::game
