#pragma once
// The garden: the planting panel (the growing plants on the left, the plant shop on the right)
// opened from the plant tower, and the bed of plots beside the tower where the plants grow.
#include "game/content/Content.h"

namespace qb::engine {
class Engine;
}

namespace qb::game {

struct GameWorld;

// Plots in the garden bed, and where the bed stands (the city's space).
struct GardenBed {
  static constexpr int kPlots = 8;
  static constexpr int kColumns = 4;
  static constexpr float kSpacing = 1.6f;
  static constexpr float kX = -3.5f, kZ = 16.0f, kYaw = -15.0f;
};

void buildGardenPanels(engine::Engine& engine, GameWorld& world, const Content& content);

}  // namespace qb::game
