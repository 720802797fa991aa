#pragma once
// Builds the game's world for a window or screenshot run (the same builder the headless runs
// use) on a new game, and with a fight chosen starts it the way the difficulty button and the
// HUD do. With autoplay the aiming bot plays it.
#include "app/FightChoice.h"
#include "engine/core/Engine.h"
#include "game/world/GameWorld.h"

namespace qb::app {

// False (after logging why) when the chosen level does not exist.
bool setupWorld(engine::Engine& engine, const FightChoice& choice, bool autoplay,
                game::GameWorld& world);

}  // namespace qb::app
