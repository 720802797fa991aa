#pragma once
// The weapon shop: one cell per weapon of the weapon controller, built once when the panel
// first wakes. A cell buys its weapon (for money or for diamonds, never both: content with
// both is refused), levels it up (money up to its maxLevel, diamonds beyond) and equips it.
// Every payment goes through the wallet, priced from the record at the moment of paying.
//
// The layout is ShopUILayout beside it; each bindParts() names the parts it binds.
#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace qb::engine {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace qb::engine

namespace qb::game {

class OpenUI;
class Wq;
struct WqInfo;

class wqPanel : public engine::ComponentOf<wqPanel> {
 public:
  static constexpr float kRefreshSeconds = 1.0f;

  engine::Ref<engine::Image> background, rawImage;
  engine::Ref<engine::Text> nameText, levelText, memoText, adText, asText;
  engine::Ref<engine::Text> magText;  // "stats/magText", by name
  engine::Ref<engine::Button> upButton, equipButton;
  engine::Ref<engine::Text> upButton_text;
  engine::Ref<engine::Image> upButton_rawImage;
  engine::Ref<engine::Text> upButton_moneyText, upButton_diamondText, equipButton_text;
  engine::Ref<engine::Image> equipButton_image;
  engine::Ref<OpenUI> openUi;
  engine::Ref<Wq> wq;
  double refreshLastTime = 0;
  glm::vec4 cc{1.0f, 169 / 255.0f, 9 / 255.0f, 1};  // "#FFA909FF"
  glm::vec4 normalColor{1, 1, 1, 1};
  // The gift row's texts in a dark ink: the cell's gold and white read as nothing on its orange.
  glm::vec4 giftInk{0.24f, 0.13f, 0.0f, 1};
  // The texts that take it, and their colours as the cell was built.
  std::array<engine::Text*, 5> inkedTexts() const;
  std::array<glm::vec4, 5> builtInk{};

  bool bindParts();
  void render();
  void showButtonMoney(int money);
  void showButtonDiamond(int diamond);
  void showButton活动赠送();
  void onUpButtonClick();
  void onEquipButtonClick();

  // The line texts the cell shows (also for tests).
  static std::string adLine(const Wq& w, const WqInfo* info);
  static std::string asLine(const Wq& w, const WqInfo* info);
  static std::string magazineLine(const Wq& w);
  // The base price both currencies start from.
  static int basePrice(const Wq& w);
  static bool isEventGift(const Wq& w);

  void awake() override;
  void update() override;
};

class ShopUI : public engine::ComponentOf<ShopUI> {
 public:
  engine::Ref<engine::GameObject> cellTemplate;
  engine::Ref<engine::ScrollRect> scrollRect_主武器;
  engine::Ref<engine::Text> titleText;
  engine::Ref<OpenUI> openUi;
  std::vector<engine::Ref<wqPanel>> wqPanelList;

  ShopUI();
  ShopUI(const ShopUI& o);

  // Finds the layout's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void render();
  void render_主武器();
  void refreshAll();
  wqPanel* cellOf(int wqId) const;
  // Opens the shop with the weapon's cell scrolled into the middle and a short pulse on it.
  void showCell(int wqId);

  void awake() override;

 private:
  bool built_ = false;
};

}  // namespace qb::game
