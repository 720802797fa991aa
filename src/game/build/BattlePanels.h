#pragma once
// The overlay around a fight on top of the world: the header, the start button and level
// selection, the city's view buttons and side views, the fight's score board with pause and
// fast-forward, the results and pause panels, the endless panel (opened from the monster
// tower), and the keys that pause a fight.
namespace qb::engine {
class Engine;
}

namespace qb::game {

struct GameWorld;

void buildBattlePanels(engine::Engine& engine, GameWorld& world);

}  // namespace qb::game
