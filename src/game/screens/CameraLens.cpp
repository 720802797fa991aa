/*
 * Sets the field of view afresh every frame on its own object's Camera, and does nothing without
 * one.
 */
#include "game/screens/CameraLens.h"

#include "engine/scene/Camera.h"
#include "game/battle/StateLink.h"
#include "game/battle/WeaponPose.h"

namespace qb::game {

void CameraLens::update() {
  if (auto* cam = getComponent<engine::Camera>())
    cam->fieldOfView =
        WeaponPose::shownIn(static_cast<int>(link::status())) ? fightFieldOfView : cityFieldOfView;
}

}  // namespace qb::game
