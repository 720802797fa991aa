/*
 * Overwrites the camera's field of view on each update, so adjust the two lens fields instead.
 */
#include "game/world/CameraLens.h"

#include "engine/scene/Camera.h"
#include "game/battle/StateLink.h"
#include "game/world/WeaponPose.h"

namespace qb::game {

void CameraLens::update() {
  // Without a Camera component the update does nothing.
  if (auto* cam = getComponent<engine::Camera>())
    cam->fieldOfView =
        WeaponPose::shownIn(static_cast<int>(link::status())) ? fightFieldOfView : cityFieldOfView;
}

}  // namespace qb::game
