#pragma once
// The planting panel of the plant tower: on the right the plant shop (PlantShopPanel), on the
// left the growing plants with their remaining time or, once ripe, a harvest button; and the
// garden by the tower, where each plot shows the plant standing on it as it grows (seed,
// sprout, grown, ripe with a marker).
//
// A harvest button carries its plant by value (kind, start, end) and looks it up again at the
// click, checking ripeness then: a list entry never points at a plant an earlier harvest
// removed. A clock set back lengthens the wait: plants keep their times, and the figure shown
// stops at the growing time. A stored kind outside 0..7 is logged, kept, and shown nowhere.
//
// The layout is PlantUILayout beside it; each bindParts() names the parts it binds. The list
// entry's template (outside the scene), the garden (whose children are the plots) and its
// models are given by the builder.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/Plant.h"

namespace qb::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qb::engine

namespace qb::game {

class OpenUI;
class PlantShopPanel;

// One growing plant in the panel's list, a copy of the layout's entry template.
class PlantPanel : public engine::ComponentOf<PlantPanel> {
 public:
  int id = 0;
  int endTime = 0;     // 0: no timer
  int64_t growth = 0;  // its whole growing time: the longest wait shown
  Plant plant;         // the plant the harvest button takes
  engine::Ref<engine::Image> upImage;
  engine::Ref<engine::Image> downImage;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> button_text;

  bool bindParts();
  void awake() override;
};

class PlantUI : public engine::ComponentOf<PlantUI> {
 public:
  static constexpr double kRefreshSeconds = 1.0;

  engine::Ref<engine::Text> up_title;
  engine::Ref<engine::Text> row_text1;
  engine::Ref<engine::Text> row_text2;
  engine::Ref<engine::Image> left;
  engine::Ref<engine::Image> right;
  engine::Ref<engine::GameObject> left_grid;
  engine::Ref<engine::GameObject> right_grid;
  engine::Ref<engine::GameObject> plantPos;
  engine::Ref<engine::GameObject> entryTemplate;
  std::vector<engine::Ref<engine::GameObject>> plantPosList;
  std::vector<engine::Ref<engine::GameObject>> plant3dInstances;
  std::vector<int> plant3dStages;  // the stage each plot's model shows, -1 for none
  std::vector<int> plant3dKinds;   // the kind each plot was last drawn for, -1 for none
  std::vector<engine::Ref<PlantShopPanel>> plantShopPanels;
  std::vector<engine::Ref<PlantPanel>> plantPanels;
  engine::Ref<OpenUI> openUi;
  double refreshLastTime = 0;
  // Builds the model of a kind at a growth stage under a plot (the builder gives it).
  std::function<engine::GameObject*(engine::GameObject& plot, int kind, int stage)> modelOf;

  void plant3d(int id);
  void renderLeft();
  void renderLeftButton();
  void render3d();
  // Follows the plot array and growth: rebuilds the models whose kind or stage has changed.
  void refresh3d();
  void initShop();
  PlantShopPanel* getPlantShopPanelById(int id) const;
  PlantPanel* getPlantPanelById(int id) const;
  // Harvests the plant if it is still there and ripe; false (nothing changes) otherwise.
  bool harvest(const Plant& p, PlantPanel* entry);

  // Finds the layout's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void awake() override;
  void start() override;
  void update() override;

 private:
  int plotCount();
  void ensurePlots();
  // Re-bases plants sown ahead of the clock (once per timer tick).
  void dropSpent();
  bool started_ = false;
  std::vector<engine::Ref<engine::GameObject>> spent_;  // harvested entries, hidden
};

}  // namespace qb::game
