#pragma once
// The city panel: the upgrade sub-panel raises the city level, the build sub-panel unlocks five
// towers. The two sub-panels overlap; their tabs bring one to the front and put the other's
// contents out of reach. Prices are in money and paid through the wallet, which checks the
// stock again at paying and saves.
//
// The layout is MainCityUILayout beside it; bindParts() names the parts it binds.
#include <array>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace qb::engine {
class Button;
class Image;
class Text;
}  // namespace qb::engine

namespace qb::game {

class OpenUI;
struct SaveInfo;

class MainCityUI : public engine::ComponentOf<MainCityUI> {
 public:
  static constexpr float kRefreshSeconds = 1.0f;
  static constexpr int kTowerCount = 5;
  // Gift, achievement, attack, monster, plant.
  static constexpr std::array<int, kTowerCount> kTowerPrices = {500, 1000, 5000, 40000, 60000};

  struct TaCell {
    engine::Ref<engine::Image> panel, rawImage, lockImage;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> button_text, button_moneyText;
    engine::Ref<engine::Text> name;  // the tower's name
    engine::Ref<engine::Text> memo;  // what the tower opens
  };
  // The build sheet's cells, in tower order: the layout makes them, bindParts() finds them.
  static constexpr std::array<const char*, kTowerCount> kCellNames = {
      "giftPanel", "achiPanel", "adPanel", "monsterPanel", "plantPanel"};
  static constexpr std::array<const char*, kTowerCount> kTowerNames = {
      "tower_gift", "tower_achv", "tower_attack", "tower_endless", "tower_plant"};
  static constexpr std::array<const char*, kTowerCount> kTowerDescs = {
      "tower_desc_gift", "tower_desc_achv", "tower_desc_attack", "tower_desc_endless",
      "tower_desc_plant"};

  engine::Ref<engine::Text> up_title;
  engine::Ref<engine::Button> up_closeButton;
  engine::Ref<engine::GameObject> upPanel;
  engine::Ref<engine::Button> upPanel_tab;
  engine::Ref<engine::Text> upPanel_tab_text;
  engine::Ref<engine::Text> upPanel_row_levelLabel, upPanel_row_levelText, upPanel_row_memoText;
  engine::Ref<engine::Button> upPanel_upButton;
  engine::Ref<engine::Text> upPanel_upButton_upText, upPanel_upButton_costText;
  engine::Ref<engine::Text> upPanel_effect;  // "effect": base hit points now and after
  engine::Ref<engine::GameObject> buildPanel;
  engine::Ref<engine::Button> buildPanel_tab;
  engine::Ref<engine::Text> buildPanel_tab_text;
  std::array<TaCell, kTowerCount> cells;  // by kCellNames
  engine::Ref<OpenUI> openUi;
  glm::vec4 lockColor{1, 1, 1, 0.5f};
  double refreshLastTime = 0;

  MainCityUI();
  MainCityUI(const MainCityUI& o);

  // Finds the layout's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void render();
  void renderTaCell(int unLock, const TaCell& cell, int money);
  // Brings a sub-panel to the front (true: upgrade, false: build).
  void showSub(bool upgrade);
  bool upgradeInFront() const { return upFront_; }
  void onUpgrade();
  void onBuild(int tower);
  // The unLock flag of tower i (gift, achievement, attack, monster, plant) in the record.
  static int* unLockOf(SaveInfo& s, int tower);

  void awake() override;
  void update() override;

 private:
  bool upFront_ = true;
  bool repaired_ = false;
};

}  // namespace qb::game
