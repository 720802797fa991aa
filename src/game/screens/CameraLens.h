#pragma once
// The main camera's lens follows what is on screen: the long lens the fight camera was set up
// for (monsters readable halfway along the path) while a fight is shown, the wide one the city
// was framed with everywhere else. Switched by the game status each frame, as the weapon model
// is (WeaponPose).
#include "engine/core/Component.h"

namespace qb::game {

class CameraLens : public engine::ComponentOf<CameraLens> {
 public:
  float fightFieldOfView = 31.0f;
  float cityFieldOfView = 55.0f;

  void update() override;
};

}  // namespace qb::game
