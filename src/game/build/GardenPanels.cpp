/*
 * Builds the planting panel and the plot bed in the city, then ties them together through PlantUI,
 * which holds the bed and a hook that makes plant models. The panel needs the world's canvas, so
 * that must exist first.
 */
#include "game/build/GardenPanels.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/build/GameWorld.h"
#include "game/build/models/GardenModels.h"
#include "game/progression/PlantUI.h"
#include "game/progression/PlantUILayout.h"
#include "game/screens/OpenUI.h"
#include "game/screens/OpenUIFor3d.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;

void buildGardenPanels(Engine& engine, GameWorld& world, const Content& content) {
  GameObject* canvas = world.canvas.get();
  if (!canvas) {
    Log::error("garden: no canvas");
    return;
  }
  GameObject& panel = kit::popup(*canvas, "PlantUI");
  auto& ui = panel.addComponent<PlantUI>();
  layoutPlantUI(panel, content);
  ui.entryTemplate = &layoutPlantPanel(engine);
  panel.addComponent<OpenUI>();
  // The panel is parked at the off-screen position, so activating it below does not bring it into
  // view.
  ui::rectOf(panel).setAnchoredPosition(kit::kOffScreen);
  world.plantPanel = &panel;

  GameObject* city = engine.find("Island/mainCity");
  GameObject& garden = engine.createObject("garden", city);
  garden.transform().setLocalPosition({GardenBed::kX, 0, GardenBed::kZ});
  garden.transform().setLocalEulerAngles({0, GardenBed::kYaw, 0});
  ui.plantPos =
      &models::buildGardenBed(garden, GardenBed::kPlots, GardenBed::kColumns, GardenBed::kSpacing);
  ui.modelOf = [](GameObject& plot, int kind, int stage) {
    return &models::buildPlantModel(plot, kind, stage);
  };
  // Activated only after entryTemplate, plantPos and modelOf are filled, so anything that runs on
  // activation finds them set.
  panel.setActive(true);

  // If the city, the tower or its OpenUIFor3d is absent, the panel and bed still exist but this
  // link is skipped.
  if (GameObject* tower = city ? city->find("ta_种植") : nullptr)
    if (auto* o3 = tower->getComponent<OpenUIFor3d>()) o3->openUI = panel.getComponent<OpenUI>();
}

}  // namespace qb::game
