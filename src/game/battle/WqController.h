#pragma once
// The weapon controller on the camera rig: holds the weapon definitions, raises the equipped
// weapon at a fight's start and fires it by itself for the whole fight, reloading when the
// magazine is empty; spins a gatling barrel; lets the camera sway in the main city.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/state/EconomySources.h"

namespace qb::game {

class Wq;
class Bullet;
class ProjectileMoveScript;

class WqController : public engine::ComponentOf<WqController>, public MainWeaponSource {
 public:
  enum class FireStatus { 空闲中 = 0, 开火中 = 1, 换弹中 = 2 };

  std::vector<engine::Ref<Wq>> zwqList;
  engine::Ref<engine::GameObject> zWqTransform;
  glm::vec3 zwqPos0{0, -0.355f, 0};
  glm::vec3 zwqPos1{0, 0, 0};
  engine::Ref<engine::GameObject> fWqTransform;
  engine::Ref<Wq> curZwq;
  engine::Ref<Wq> curFwq;
  std::vector<engine::Ref<engine::GameObject>> instanceBulletList;
  std::vector<engine::Ref<ProjectileMoveScript>> instanceFxList;
  glm::vec3 cameraR0{90, 90, 0};
  // The city camera's sway: a share of the pitch drawn, and the yaw either side of 90.
  static constexpr float kSwayShare = 0.25f;
  static constexpr float kSwayYaw = 6 * kSwayShare;
  engine::Ref<engine::GameObject> cameraR;
  glm::vec3 nextR{0, 0, 0};
  glm::vec3 stepR{0, 0, 0};
  bool rToRight = true;
  engine::Ref<engine::GameObject> cameraMainPos;
  FireStatus fireStatus = FireStatus::空闲中;
  float zd_剩余子弹 = 0;
  float angleMax_加特林枪管 = 8;
  float angle_加特林枪管 = 0;
  // Name of the camera pivot among the rig's children.
  std::string cameraPivotName = "cameraPivot";

  WqController();

  void StartFire();
  void endFire();
  void genNextR();
  void fireBullet();
  void SpawnVFX(ProjectileMoveScript& tpl);
  engine::Routine Corutine_Fire();
  engine::Routine Corutine_换弹();

  const WqDef* currentMainWeapon() const override;

  void awake() override;
  void update() override;
  const glm::vec3& pivotEuler() const { return pivotEuler_; }

 private:
  void stopFiring();
  void killHolderTweens();
  void setPivotEuler(const glm::vec3& e);
  glm::vec3 pivotEuler_{0};
  engine::Ref<engine::GameObject> shownOn_;  // the pivot last written, and what it was given
  glm::vec3 shownEuler_{0};
  engine::RoutineId fireRoutine_ = 0;
  engine::RoutineId reloadRoutine_ = 0;
  engine::TweenHandle raiseTween_;
  engine::TweenHandle lowerTween_;
};

}  // namespace qb::game
