#include "game/build/GardenPanels.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/build/GameWorld.h"
#include "game/build/models/GardenModels.h"
#include "game/progression/PlantShopPanel.h"
#include "game/progression/PlantUI.h"
#include "game/screens/OpenUI.h"
#include "game/screens/OpenUIFor3d.h"
#include "game/screens/PanelKit.h"

namespace qb::game {
using namespace qb::engine;

namespace {
using namespace kit;

const glm::vec4 kCell{0.16f, 0.20f, 0.27f, 1};

// 580 high: the wallet in the top corner stays in sight while buying.
const glm::vec2 kPanel{1240, 580};
const glm::vec2 kShopCell{385, 150};
const glm::vec2 kListCell{395, 96};

// A grid of cells from the top left of its parent, inside a vertical scroll view.
GameObject& scrolledGrid(GameObject& side, glm::vec2 size, glm::vec2 cell, int columns) {
  GameObject& view = node("scroll", side, {0, 0}, size);
  view.addComponent<ScrollRect>();
  GameObject& content = ui::createUiObject("Content", &view);
  RectTransform& rt = ui::rectOf(content);
  rt.setAnchors({0, 1}, {1, 1});
  rt.setPivot({0.5f, 1});
  rt.setSizeDelta({0, size.y});
  rt.setAnchoredPosition({0, 0});
  auto& grid = content.addComponent<GridLayout>();
  grid.cellSize = cell;
  grid.spacing = {10, 10};
  grid.columns = columns;
  grid.padding = {10, 10, 10, 10};
  grid.fitHeight = true;
  return content;
}

// One shop entry: 0 picture, 1 name, 2 description, 3 button (0 caption, 1 diamond icon,
// 2 money price, 3 diamond price).
PlantShopPanel& shopEntry(GameObject& grid, const PlantDef& d) {
  GameObject& e = node(fmt::format("plantShop{}", d.id).c_str(), grid, {0, 0}, kShopCell);
  e.addComponent<Image>("panel").color = kCell;
  picture("image", e, {-150, 10}, {64, 64}, d.png.c_str());
  label("name", e, {-37, 50}, {150, 40}, 18, kTitle, TextAlign::MiddleLeft).bold = true;
  // 16: five German lines would run out of the cell at 18.
  label("desc", e, {-37, -26}, {150, 96}, 16, kBody, TextAlign::UpperLeft);
  GameObject& b = node("upButton", e, {117, 0}, {140, 124});
  b.addComponent<Image>("button").color = kGreen;
  b.addComponent<Button>();
  label("text", b, {0, 26}, {138, 44}, 20, kTitle);
  picture("rawImage", b, {-40, -24}, {26, 26}, "diamond");
  // 16, not larger: "Event-Geschenk" stays inside the button on one line.
  Text& money = label("moneyText", b, {0, -24}, {138, 48}, 16, kGold);
  picture("coin", money.gameObject(), {-42, 0}, {24, 24}, "coin");
  label("diamondText", b, {10, -24}, {100, 32}, 18, kCyan);
  auto& p = e.addComponent<PlantShopPanel>();
  p.set(d);
  return p;
}

// The growing-plant entry: 0 picture, 1 frame, 2 name, 3 remaining time, 4 harvest button.
GameObject& listEntryTemplate(Engine& engine) {
  GameObject& t = engine.createTemplate("plantPanel");
  t.useTransform<RectTransform>().setSizeDelta(kListCell);
  t.addComponent<Image>("panel").color = kCell;
  picture("upImage", t, {-158, 0}, {72, 72}, "plant_0");
  picture("downImage", t, {-158, 0}, {84, 84}, "ring", {1, 1, 1, 0.35f});
  label("name", t, {-34, 0}, {150, 80}, 20, kTitle, TextAlign::MiddleLeft);
  label("time", t, {115, 0}, {150, 44}, 24, kBody);
  GameObject& b = node("button", t, {115, 0}, {150, 64});
  b.addComponent<Image>("button").color = kGreen;
  b.addComponent<Button>();
  label("text", b, {0, 0}, {146, 60}, 20, kTitle);
  t.addComponent<PlantPanel>();
  return t;
}

void buildPanel(Engine& engine, GameObject& panel, PlantUI& ui, const Content& content) {
  ui::rectOf(panel).setSizeDelta(kPanel);
  panel.addComponent<Image>("panel").color = kSlate;
  panel.addComponent<CanvasGroup>();
  GameObject& up = node("up", panel, {0, kPanel.y / 2 - 32}, {kPanel.x, 64});
  label("title", up, {0, 0}, {kPanel.x - 140, 56}, 32, kTitle).bold = true;
  GameObject& close = node("CloseButton", up, {kPanel.x / 2 - 40, 0}, {56, 56});
  close.addComponent<Image>("close").color = kBody;
  close.addComponent<Button>();
  GameObject& row = node("row", panel, {0, kPanel.y / 2 - 88}, {kPanel.x, 44});
  label("text1", row, {-402, 0}, {400, 40}, 24, kGold);
  label("text2", row, {212, 0}, {780, 40}, 24, kTitle);
  const float bodyH = kPanel.y - 130;
  const float bodyY = -kPanel.y / 2 + bodyH / 2 + 10;
  GameObject& left = node("left", panel, {-402, bodyY}, {kListCell.x + 30, bodyH});
  left.addComponent<Image>("panel").color = {0, 0, 0, 0.18f};
  GameObject& right = node("right", panel, {212, bodyY}, {2 * kShopCell.x + 30, bodyH});
  right.addComponent<Image>("panel").color = {0, 0, 0, 0.18f};
  ui.left_grid = &scrolledGrid(left, {kListCell.x + 30, bodyH}, kListCell, 1);
  GameObject& shop = scrolledGrid(right, {2 * kShopCell.x + 30, bodyH}, kShopCell, 2);
  ui.right_grid = &shop;
  for (int id = 0; id < PlantDef::kKinds; ++id)
    if (const PlantDef* d = content.plant(id)) ui.plantShopPanels.push_back(&shopEntry(shop, *d));
  ui.entryTemplate = &listEntryTemplate(engine);
}

}  // namespace

void buildGardenPanels(Engine& engine, GameWorld& world, const Content& content) {
  GameObject* canvas = world.canvas.get();
  if (!canvas) {
    Log::error("garden: no canvas");
    return;
  }
  GameObject& panel = ui::createUiObject("PlantUI", canvas);
  panel.setActive(false);
  auto& ui = panel.addComponent<PlantUI>();
  buildPanel(engine, panel, ui, content);
  panel.addComponent<OpenUI>();
  ui::rectOf(panel).setAnchoredPosition({0, -2000});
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
  panel.setActive(true);

  if (GameObject* tower = city ? city->find("ta_种植") : nullptr)
    if (auto* o3 = tower->getComponent<OpenUIFor3d>()) o3->openUI = panel.getComponent<OpenUI>();
}

}  // namespace qb::game
