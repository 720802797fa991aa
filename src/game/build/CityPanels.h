#pragma once
// The city's screens on top of the world: the wall panel (opened from the attack tower), the
// dialog, the diagnostics panel, the city controller over the castle pieces and towers, the
// taps on the towers (colliders, and the event system's unhandled taps sent to the scene), the
// camera rig under a parent standing at the city view, the advertisement mode of the
// configuration, and the keyboard and gamepad focus.
#include "engine/core/Object.h"

namespace qb::engine {
class Engine;
class GameObject;
}  // namespace qb::engine

namespace qb::game {

struct GameWorld;

// Where the camera rig's parent stands: the city seen from the south.
struct CityView {
  static constexpr float kX = 0, kY = 17, kZ = -27;
};

void buildCityPanels(engine::Engine& engine, GameWorld& world);

}  // namespace qb::game
