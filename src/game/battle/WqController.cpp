#include "game/battle/WqController.h"

#include "engine/core/Engine.h"
#include "engine/core/Euler.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/Bullet.h"
#include "game/battle/JoyController.h"
#include "game/battle/ProjectileMoveScript.h"
#include "game/battle/StateLink.h"
#include "game/battle/Wq.h"
#include "game/services/BattleSounds.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

WqController::WqController() { link::registerWqController(this); }

const WqDef* WqController::currentMainWeapon() const { return curZwq.get(); }

void WqController::awake() {
  zWqTransform = gameObject().child(0);
  zwqList.clear();
  if (GameObject* holder = zWqTransform.get()) {
    for (auto& c : holder->children())
      if (Wq* w = c->getComponent<Wq>()) zwqList.emplace_back(w);
    holder->transform().setLocalPosition(zwqPos0);
  }
  cameraR = gameObject().find(cameraPivotName);
  setPivotEuler(cameraR0);
  if (!zwqList.empty()) curZwq = zwqList[0];
  // Must follow setPivotEuler, since the step is measured from the angles set there. rToRight
  // starts true, so the first swing heads for yaw 96.
  genNextR();
}

void WqController::stopFiring() {
  if (fireRoutine_) stopRoutine(fireRoutine_);
  fireRoutine_ = 0;
  // A reload stopped halfway never reaches its own last lines, so its display is hidden here.
  if (reloadRoutine_) {
    stopRoutine(reloadRoutine_);
    reloadRoutine_ = 0;
    if (JoyController* joy = link::joyController()) joy->showReload(false);
  }
  killHolderTweens();
}

// Raising and lowering the weapon must never overlap: only the latest move may run.
void WqController::killHolderTweens() {
  for (TweenHandle* h : {&raiseTween_, &lowerTween_}) {
    if (auto t = h->lock()) t->kill();
    h->reset();
  }
}

void WqController::StartFire() {
  // A firing routine of an earlier fight must not keep firing into this one.
  stopFiring();
  // Every fight starts with the aim where the first one did, whatever the last left.
  if (JoyController* joy = link::joyController()) joy->resetAim();
  int equip = link::equippedWqId();
  for (auto& w : zwqList) {
    if (!w) continue;
    if (w->id == equip) {
      curZwq = w;
      w->gameObject().setActive(true);
    } else {
      w->gameObject().setActive(false);
    }
  }
  GameObject* holder = zWqTransform.get();
  if (!holder) return;
  Ref<WqController> self(this);
  auto raised = [self] {
    if (!self) return;
    self->fireStatus = FireStatus::开火中;
    if (JoyController* joy = link::joyController()) joy->showCrosshair();
    self->fireRoutine_ = self->startRoutine(self->Corutine_Fire());
  };
  Tween& t = tween::localMove(holder->transform(), zwqPos1, 0.5f).delay(0.4f).onComplete(raised);
  raiseTween_ = Engine::current().tweens().handleOf(t);
}

void WqController::endFire() {
  // A raise still under way would lift the weapon again and start firing after the fight.
  killHolderTweens();
  // No crosshair outside a fight (the results, the city).
  if (JoyController* joy = link::joyController()) joy->hideCrosshair();
  if (GameObject* holder = zWqTransform.get())
    lowerTween_ =
        Engine::current().tweens().handleOf(tween::localMove(holder->transform(), zwqPos0, 0.5f));
}

Routine WqController::Corutine_Fire() {
  while (true) {
    GameStatus s = link::status();
    if (s != GameStatus::Fight && s != GameStatus::Pause) break;
    // A pause keeps the routine alive and is polled once a second, so fire can resume up to a
    // second after the pause ends.
    if (s == GameStatus::Pause) {
      co_await wait(1.0);
      continue;
    }
    Wq* w = curZwq.get();
    if (!w) break;
    // The count starts at 0, so the first fight opens with a reload. StartFire does not refill it,
    // so rounds left over carry into the next fight.
    if (zd_剩余子弹 < 1) {
      fireStatus = FireStatus::换弹中;
      reloadRoutine_ = startRoutine(Corutine_换弹());
      co_await wait(w->hd_换单时间);
      fireStatus = FireStatus::开火中;
      // curZwq is read again because it may have changed or gone during the wait.
      if (Wq* now = curZwq.get()) zd_剩余子弹 = static_cast<float>(now->DanJia.get());
      continue;
    }
    fireBullet();
    zd_剩余子弹 -= 1;
    co_await wait(link::calaFinalAs());
  }
  fireRoutine_ = 0;
}

Routine WqController::Corutine_换弹() {
  BattleSounds::playReload();
  Wq* w = curZwq.get();
  // With a reload of 2 s each step waits 0.25 s, so the fill reaches 1 after eight waits, at 2 s,
  // and stays full for one more step.
  double s = (w ? w->hd_换单时间 : 0.0f) * 0.125;
  JoyController* joy = link::joyController();
  if (joy) joy->showReload(true);
  for (int i = 0; i <= 8; ++i) {
    if ((joy = link::joyController())) joy->setReloadFill(static_cast<float>(i) * 0.125f);
    co_await wait(s);
  }
  if ((joy = link::joyController())) joy->showReload(false);
  reloadRoutine_ = 0;
}

void WqController::fireBullet() {
  Wq* w = curZwq.get();
  GameObject* t = w ? w->bullet.get() : nullptr;
  if (!t) return;
  // The component on the bullet template picks the path; a template with both takes this branch.
  if (t->getComponent<Bullet>()) {
    if (w->kou) instanceBulletList.emplace_back(&instantiate(*t, w->kou.get()));
  } else if (auto* p = t->getComponent<ProjectileMoveScript>()) {
    SpawnVFX(*p);
  }
}

// A weapon with a second muzzle launches two projectiles and adds 2 to the fire count, yet plays
// one sound and costs one round in Corutine_Fire.
void WqController::SpawnVFX(ProjectileMoveScript& tpl) {
  Wq* w = curZwq.get();
  if (!w || !w->kou) return;
  auto spawnAt = [&](GameObject& muzzle) {
    const Transform& m = muzzle.transform();
    GameObject& o = Engine::current().instantiate(tpl.gameObject(), m.position(), m.rotation());
    o.transform().setLocalScale(glm::vec3(0.2f));
    o.getComponent<ProjectileMoveScript>()->Ad.set(w->Ad.get());
    link::addAchvById(AchvId::kFireCount, 1);
  };
  spawnAt(*w->kou);
  BattleSounds::playSound(w->audioClip);
  if (w->kou2) spawnAt(*w->kou2);
}

void WqController::update() {
  Wq* w = curZwq.get();
  if (w && w->加特林枪管) {
    if (fireStatus == FireStatus::开火中) {
      if (angle_加特林枪管 < angleMax_加特林枪管) angle_加特林枪管 += 0.02f;
    } else if (fireStatus == FireStatus::换弹中) {
      angle_加特林枪管 -= 0.04f;
      if (angle_加特林枪管 < 0) angle_加特林枪管 = 0;
    }
    if (angle_加特林枪管 > 0)
      w->加特林枪管->transform().rotate(glm::vec3(0, 1, 0), angle_加特林枪管, Space::Self);
  }
  if (!cameraR) return;
  if (link::status() != GameStatus::MianCity) {
    setPivotEuler(cameraR0);
    return;
  }
  glm::vec3 e = pivotEuler_;
  if ((rToRight && e.y < 90 - kSwayYaw) || (!rToRight && e.y > 90 + kSwayYaw)) {
    genNextR();
    return;
  }
  float dt = Time::deltaTime();
  setPivotEuler({e.x + stepR.x * dt, e.y + stepR.y * dt, 0});
}

// The pivot stands near a pitch of 90 degrees, where angles read back from a rotation are
// ambiguous, so the sway keeps the angles it set. With reduced motion the camera holds still
// at rest while the sway's course (and its draws) runs on unseen, so the random sequence and
// every fight after it play the same either way.
void WqController::setPivotEuler(const glm::vec3& e) {
  pivotEuler_ = e;
  const glm::vec3 shown = GameData::Instance().motion().reducedMotion ? cameraR0 : e;
  GameObject* pivot = cameraR.get();
  // A pivot that stays put is not written: the renderer reads a write as a moved camera.
  if (!pivot || (pivot == shownOn_.get() && shown == shownEuler_)) return;
  pivot->transform().setLocalEulerAngles(shown);
  shownOn_ = pivot;
  shownEuler_ = shown;
}

// The legs are a quarter of the 84..96 degrees of yaw and 86..93 of pitch they once were:
// a swing of about 100 px made a tap on a tower miss. The draw stays the same, so the random
// sequence and every fight after it play as before.
void WqController::genNextR() {
  const int pitch = Random::Range(86, 94);
  float yaw;
  if (rToRight) {
    rToRight = false;
    yaw = 90 + kSwayYaw;
  } else {
    rToRight = true;
    yaw = 90 - kSwayYaw;
  }
  nextR = glm::vec3(90 + (static_cast<float>(pitch) - 90) * kSwayShare, yaw, 0);
  stepR = (nextR - pivotEuler_) / 10.0f;
  stepR.z = 0;
}

}  // namespace qb::game
