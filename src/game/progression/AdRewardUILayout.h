#pragma once
// The floating reward offers' layout: under a holder in the lower right corner, the money,
// diamond and box buttons, each a round button with its countdown ring "image" and its icon.
// AdRewardUI binds these parts by the names given here.
namespace qb::engine {
class GameObject;
}

namespace qb::game {

void layoutAdRewardUI(engine::GameObject& root);

}  // namespace qb::game
