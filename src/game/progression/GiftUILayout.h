#pragma once
// The gift panel's layout and its opened-gift window's. The panel: the frame, the three boxes
// "rawImage1..3" (name, and a button: free with its caption, money with its price, diamonds
// with an icon and the price) and the hint. The window "GiftOpenUI": the frame, the grid the
// opened cells go into, the OK button, and under "templates" the cells a gift is shown with,
// named GiftUI::kGrantCellNames and GiftUI::kBundleCellNames. GiftUI binds these parts by the
// names given here.
namespace qb::engine {
class GameObject;
}

namespace qb::game {

void layoutGiftOpenUI(engine::GameObject& window);
void layoutGiftUI(engine::GameObject& panel);

}  // namespace qb::game
