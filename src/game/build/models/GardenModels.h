#pragma once
// The garden by the plant tower: a bed of tilled plots, and a low-poly plant per kind at four
// growth stages (0 seed, 1 sprout, 2 grown, 3 ripe with its fruit and a floating marker).
// Built from the renderer's unit shapes like the other models; origin on the ground.
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/GameObject.h"

namespace qb::game::models {

// A wooden-framed bed with `plots` patches of soil in rows of `columns`, spaced `spacing`;
// the patches are the children of the returned object "plantPos", in order, at y = 0.
engine::GameObject& buildGardenBed(engine::GameObject& parent, int plots, int columns,
                                   float spacing);

// What a ripe plant of kind 0..7 carries, for pictures that must match the model.
enum class FruitForm { Round, Tulip, Lotus };
struct PlantFruit {
  glm::vec4 color{1};
  int count = 1;
  FruitForm form = FruitForm::Round;
};
PlantFruit plantFruit(int kind);

// The model of plant kind 0..7 at stage 0..3, named "plant3d", under the plot.
engine::GameObject& buildPlantModel(engine::GameObject& plot, int kind, int stage);

}  // namespace qb::game::models
