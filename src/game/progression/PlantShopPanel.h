#pragma once
// One kind of the plant shop, the right-hand list of the planting panel. A kind is unlocked
// once (for money, by an advertisement, or only by an event gift) and then planted again and
// again while a plant slot is free; with every slot in use it offers the next slot for money,
// diamonds or an advertisement. Every payment goes through wallet::trySpend, which checks the
// stock at the moment of paying. A diamond kind the player cannot afford shows a dimmed
// button.
//
// An entry of PlantUILayout; bindParts() names the parts it binds. The entry's own image is its
// background.
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Component.h"
#include "game/state/MaskedInt.h"

namespace qb::engine {
class Button;
class Image;
class Text;
}  // namespace qb::engine

namespace qb::game {

class PlantUI;
struct PlantDef;

class PlantShopPanel : public engine::ComponentOf<PlantShopPanel> {
 public:
  static constexpr double kRefreshSeconds = 5.0;

  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> descText;
  engine::Ref<engine::Button> upButton;
  engine::Ref<engine::Text> upButton_text;
  engine::Ref<engine::Image> upButton_rawImage;
  engine::Ref<engine::Text> upButton_moneyText;
  engine::Ref<engine::Text> upButton_diamondText;
  int id = 0;
  std::string png;
  std::string nameStr;
  glm::vec4 colorWhite{1, 1, 1, 1};
  glm::vec4 colorGray{0.5f, 0.5f, 0.5f, 1};
  glm::vec4 cc{1, 1, 1, 1};
  MaskedInt Money;
  int lockMoney = 0;
  MaskedInt Diamond;
  MaskedInt NeedTime;
  engine::Ref<PlantUI> plantUi;
  double refreshLastTime = 0;

  // The kind's values from its content record.
  void set(const PlantDef& d);
  int LockMoney() const { return lockMoney; }

  void render();
  // The button's click (after its sound).
  void onClick();

  bool bindParts();
  void awake() override;
  void start() override;
  void update() override;

 private:
  // A press on an unlocked kind: sow it, or offer a plot or a video; on a locked one: unlock.
  void onSow();
  void onUnlock();
  void offerSlot();
  // The coin beside the money text (its child, if the layout gives one): not on a caption.
  void coin(bool on);
  void plant();
  glm::vec4 background_{1, 1, 1, 1};
  bool started_ = false;
  int drawnMoney_ = -1, drawnDiamond_ = -1;  // the purse at the last draw
};

}  // namespace qb::game
