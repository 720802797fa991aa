#pragma once
// The layout of the screens a player spends on: the city panel (opened from the castle keep),
// the weapon shop, the gift panel and its opened-gift window, the achievements, the settings
// (opened from the gear at the top right), and the floating reward offers; each wired to its
// tower. The plant tower's slot is left to the planting screens.
#include <string>
#include <vector>

namespace qb::engine {
class Engine;
class GameObject;
}  // namespace qb::engine

namespace qb::game {

struct GameWorld;

void buildProgressionPanels(engine::Engine& engine, GameWorld& world);

// Shows one of these panels by its name on the canvas (MainCityUI, ShopUI, GiftUI, AchvUI,
// SetttingUI), "MainCityBuild" (the city panel on its build sheet) or "GiftOpenUI" with a
// diamond box just opened; false for another name.
bool openProgressionPanel(GameWorld& world, const std::string& name);

// Every picture name the images under root (active or not) and the weapons use; sorted, once
// each.
std::vector<std::string> usedPictures(const engine::GameObject& root);
// Logs one error line per name in `names` that has no picture; returns those names.
std::vector<std::string> missingPictures(const std::vector<std::string>& names);

}  // namespace qb::game
