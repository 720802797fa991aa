#pragma once
// Builds the scene a window or screenshot run shows: the main city, or with a level chosen,
// that level's stretch of coast seen from its fight camera.
#include "app/Commands.h"
#include "app/FightChoice.h"
#include "engine/core/Engine.h"

namespace qb::app {

void setupWorld(engine::Engine& engine, const FightChoice& choice);

}  // namespace qb::app
