#pragma once
// The five-element wall panel. In battle its bonus functions matter: the wall level of the
// current weapon's element raises its attack, fire rate and kill money. As a panel of the city
// it shows one element's level and bonuses and raises that level for money (up to level 100)
// or diamonds (above it), paid through wallet::trySpend.
//
// Percentages are exact integers (2 % and 1 % per level, level × 100 / 33 for money, rounded
// down), since the float product drops a percent at many levels. A negative stored level is
// priced and shown as 0.
//
// Its layout is QiangUILayout beside it; bindParts() names every part it binds.
// The values show now and after the next level, "helps" names the owned weapons of the
// element, and the panel opens on the element of the weapon in hand.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/BattleTypes.h"
#include "game/state/EconomySources.h"

namespace qb::engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qb::engine

namespace qb::game {

class OpenUI;
class Wq;

class QiangUI : public engine::ComponentOf<QiangUI>, public WallBonus {
 public:
  static constexpr double kRefreshSeconds = 0.5;
  static constexpr float kEmblemDegreesPerSecond = 3.0f;

  QiangUI();
  QiangUI(const QiangUI& o);

  float calaWx_ad(int level) const override { return static_cast<float>(level) / 50.0f; }
  float calaWx_as(int level) const override { return static_cast<float>(level) / 100.0f; }
  float calaWx_money(int level) const { return static_cast<float>(level) / 33.0f; }
  // The price of raising an element from level to level + 1 (money up to 100, diamonds above).
  static int calaUp_money(int level);
  // "metal", "wood", ...: the element's part of its language keys ("qiang_metal").
  static const char* elementKey(WxType wx);
  // The bonuses in whole percent, as the panel shows them.
  static int64_t adPercent(int level);
  static int64_t asPercent(int level);
  static int64_t moneyPercent(int level);

  engine::Ref<engine::Text> up_title;
  engine::Ref<engine::Image> bgImage_wxImage_taijiImage;
  engine::Ref<engine::Button> bgImage_fireButton, bgImage_earthButton, bgImage_metalButton,
      bgImage_waterButton, bgImage_woodButton;
  engine::Ref<engine::Text> tip;
  engine::Ref<engine::GameObject> right;
  engine::Ref<engine::Text> right_t1, right_desc;
  engine::Ref<engine::Text> right_levelLabel, right_levelText, right_adLabel, right_adText,
      right_asLabel, right_asText, right_luckyLabel, right_luckyText;
  engine::Ref<engine::Button> right_upButton;
  engine::Ref<engine::Text> right_upButton_text;
  engine::Ref<engine::Image> right_upButton_rawImage;
  engine::Ref<engine::Text> right_upButton_moneyText, right_upButton_diamondText;
  engine::Ref<engine::Text> right_helps;  // "right/helps": the owned weapons it strengthens
  engine::Ref<OpenUI> openUi;
  WxType curWxType = WxType::Metal;
  double refreshLastTime = 0;

  // The owned weapons of an element, in the shop's order; the equipped weapon's id (0: none).
  static std::vector<const Wq*> ownedOf(WxType wx);
  static int equippedId();
  // The selected element's level (0 for a negative stored one).
  int level() const;
  void render();
  void render_button();
  void select(WxType wx);
  void upgrade();

  // Finds the layout's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void awake() override;
  void update() override;
};

}  // namespace qb::game
