#pragma once
// A tappable tower of the city. A tap, while no panel is open, moves the selection marker to
// this tower and shows the tower's panel; a tower without a panel yet logs and ignores it. The
// active marker turns and bobs 0.5 units up and down, 2 s each way.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace qb::game {

class OpenUI;

class OpenUIFor3d : public engine::ComponentOf<OpenUIFor3d> {
 public:
  static constexpr float kTurnDegreesPerSecond = 60.0f;
  static constexpr float kBobSeconds = 2.0f;

  engine::Ref<OpenUI> openUI;
  engine::Ref<engine::GameObject> selectObj;  // the child "select"
  glm::vec3 pos0{0}, pos1{0};
  bool isUp = false;
  bool isAnim = false;

  void awake() override;
  void update() override;
  void onTap() override;
};

}  // namespace qb::game
