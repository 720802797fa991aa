#pragma once
// The floating reward offers: every 50 s at most, while a video is ready and advertisements
// are on, in the city or a fight, one of three buttons (money, diamonds, a random box) slides
// in and counts down 25 s. A watched video grants its gift once and takes the offer away.
//
// The layout is AdRewardUILayout beside it; bindParts() names the parts it binds.
#include <array>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace qb::engine {
class Button;
class Image;
}  // namespace qb::engine

namespace qb::game {

class AdRewardUI : public engine::ComponentOf<AdRewardUI> {
 public:
  static constexpr float kCheckSeconds = 5.0f;
  static constexpr float kOfferSeconds = 50.0f;
  static constexpr float kCountdownSeconds = 25.0f;
  static constexpr float kSlideSeconds = 0.7f;

  engine::Ref<engine::Button> moneyButton, diamondButton, giftButton;
  engine::Ref<engine::Image> moneyButton_image, diamondButton_image, giftButton_image;
  glm::vec3 pos0{108, 336, 0}, pos1{-147, 336, 0}, pos2{-194, 584, 0};
  glm::vec3 scale0Vec{0.01f}, scale1Vec{1.01f};
  double refreshLastTime = 0;
  double refreshLastTime2 = 0;

  void showButton(engine::Button& button, engine::Image& image);
  void hideButton(engine::Button& button);
  // Whether button i (money, diamond, box) is offered now.
  bool offered(int i) const { return offered_[static_cast<size_t>(i)]; }
  void onOfferTap(int i);

  // Finds the layout's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void awake() override;
  void update() override;

 private:
  engine::Button* buttonAt(int i) const;
  void grant(int i);
  std::array<bool, 3> offered_{};
  std::array<engine::TweenHandle, 3> drain_{};
};

}  // namespace qb::game
