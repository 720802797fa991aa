#pragma once
// The planting panel's layout: the frame; "row" with the slot count and the shop heading;
// "left", the growing plants' list "left/scroll/Content"; "right", the plant shop's list
// "right/scroll/Content" with one entry per kind of the content (picture, name, description,
// the button with its prices). Apart, outside the scene, the growing plant's entry template
// (picture, frame, name, remaining time, harvest button) that PlantUI copies into the left
// list. PlantUI, PlantShopPanel and PlantPanel bind these parts by the names given here.
namespace qb::engine {
class Engine;
class GameObject;
}  // namespace qb::engine

namespace qb::game {

struct Content;

void layoutPlantUI(engine::GameObject& panel, const Content& content);
engine::GameObject& layoutPlantPanel(engine::Engine& engine);

}  // namespace qb::game
