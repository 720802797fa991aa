#pragma once
// Holds the first-person weapon model in one steady pose low on the right while the weapon
// itself turns to the crosshair: the model follows the aim only by a small lean, and its
// muzzles keep the weapon's full aim so shots still fly where the crosshair points. The model
// is shown only while a fight is on screen (fight, pause, the end of a fight), not in the city.
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace qb::game {

class WeaponPose : public engine::ComponentOf<WeaponPose> {
 public:
  // The weapon's local rotation at rest (looking straight down the view).
  glm::quat rest{1, 0, 0, 0};
  // How much of the aim's turn away from rest the model shows, and at most how far it leans.
  float follow = 0.2f;
  float maxLeanDegrees = 8.0f;
  engine::Ref<engine::GameObject> model;                 // the visible part, a child of this object
  std::vector<engine::Ref<engine::GameObject>> muzzles;  // children of the model

  void update() override { settle(); }
  // Applies the pose now (also called by whoever turns the weapon and fires in the same frame).
  void settle();
  static bool shownIn(int gameStatus);
};

}  // namespace qb::game
