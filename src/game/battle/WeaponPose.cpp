#include "game/battle/WeaponPose.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "game/battle/StateLink.h"

namespace qb::game {

bool WeaponPose::shownIn(int s) {
  switch (static_cast<GameStatus>(s)) {
    case GameStatus::MianCity:
    case GameStatus::MianCityLeft:
    case GameStatus::MianCityRight:
    case GameStatus::SelectLevel:
      return false;
    default:
      return true;
  }
}

void WeaponPose::settle() {
  engine::GameObject* m = model.get();
  if (!m) return;
  bool show = shownIn(static_cast<int>(link::status()));
  if (m->activeSelf() != show) m->setActive(show);
  const glm::quat aim = transform().localRotation();
  // The turn from rest to the aim, cut down to a lean.
  glm::quat turn = glm::inverse(rest) * aim;
  if (turn.w < 0) turn = -turn;  // the short way round
  float angle = glm::angle(turn);
  if (angle > 1e-4f) {
    float lean = std::min(angle * follow, glm::radians(maxLeanDegrees));
    turn = glm::angleAxis(lean, glm::axis(turn));
  } else {
    turn = glm::quat(1, 0, 0, 0);
  }
  const glm::quat local = glm::inverse(aim) * rest * turn;
  m->transform().setLocalRotation(local);
  // The muzzles undo the model's turn, so they point along the weapon's aim.
  const glm::quat undo = glm::inverse(local);
  for (auto& k : muzzles)
    if (k) k->transform().setLocalRotation(undo);
}

}  // namespace qb::game
