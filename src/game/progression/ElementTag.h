#pragma once
// A weapon's element as a small tag in the wall's colours and words: the shop's cells, the
// fight's score board and the results' next goal carry one. A tag that follows the weapon in
// hand redraws itself on its throttle; the others show what they are given. The tag's Image
// takes the element's colour, its child Text the element's name.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "game/state/WxType.h"

namespace qb::engine {
class GameObject;
class Image;
class Text;
}  // namespace qb::engine

namespace qb::game {

class ElementTag : public engine::ComponentOf<ElementTag> {
 public:
  static constexpr double kRefreshSeconds = 0.5;

  bool followsEquipped = false;

  // A tag named "element": a pill in the element's colour with its name, as layouts add it.
  static engine::GameObject& make(engine::GameObject& parent, glm::vec2 pos, glm::vec2 size,
                                  float fontSize, bool followsEquipped = false);

  void show(WxType wx);
  WxType shown() const { return wx_; }

  void update() override;

 private:
  WxType wx_ = WxType::Metal;
  double refreshLastTime_ = -1;
};

}  // namespace qb::game
