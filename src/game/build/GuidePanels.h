#pragma once
// The first-time guide's layer (GuideUI): a canvas over the panels and under the focus frame,
// with the hand, the bubble beside it, the tower notice and the Skip button.
namespace qb::engine {
class Engine;
}  // namespace qb::engine

namespace qb::game {

void buildGuidePanels(engine::Engine& engine);

}  // namespace qb::game
