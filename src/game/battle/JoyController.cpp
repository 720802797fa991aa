/*
 * Moves the crosshair from joystick reports and aims the current weapon through it. awake finds
 * the joystick and hides the crosshair, onEnable subscribes to the joystick, and each report then
 * runs onJoystick, which shifts the crosshair, casts a ray from the main camera through it and
 * turns the weapon to the point hit. While the crosshair object is inactive, reports are ignored.
 */
#include "game/battle/JoyController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/battle/StateLink.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"

namespace qb::game {
using namespace qb::engine;

JoyController::JoyController() { link::registerJoyController(this); }

void JoyController::awake() {
  joystick = gameObject().getComponentInChildren<Joystick>(true);
  if (!joystick) Log::error("joystick is null");
  if (GameObject* z = zhunxing.get()) {
    z->setActive(false);
    zhunxingImage = z->getComponent<Image>();
  }
}

void JoyController::onEnable() {
  // Enabling can happen repeatedly, but the handler is added once; a second one would move the
  // crosshair twice per report. The joystick must already have been found by awake.
  if (subscribed_ || !joystick) return;
  subscribed_ = true;
  // The joystick holds the handler and may outlive this controller, so the handler checks a
  // reference first.
  Ref<JoyController> self(this);
  joystick->addOnValue([self](glm::vec2 v) {
    if (self) self->onJoystick(v);
  });
}

glm::vec2 JoyController::crosshairScreen() const {
  if (!zhunxing) return glm::vec2(0);
  glm::vec3 p = zhunxing->transform().position();
  return {p.x, p.y};
}

void JoyController::setCrosshairScreen(const glm::vec2& p) {
  if (!zhunxing) return;
  Transform& t = zhunxing->transform();
  glm::vec3 w = t.position();
  t.setPosition({p.x, p.y, w.z});
}

void JoyController::onJoystick(const glm::vec2& v) {
  GameObject* z = zhunxing.get();
  if ((v.x == 0 && v.y == 0) || !z || !z->activeInHierarchy()) return;
  // Scaled by frame time: at speed 300, a full push during a 0.02 s frame moves 6 pixels.
  float k = joystickSpeed * Time::deltaTime();
  glm::vec2 d(v.x * k, v.y * k);
  glm::vec2 p = crosshairScreen() + d;
  // A move that would leave the screen is dropped whole, not clamped to the edge.
  if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(Screen::width()) ||
      p.y > static_cast<float>(Screen::height()))
    return;
  setCrosshairScreen(p);
  Camera* cam = Camera::main();
  WqController* wqc = link::wqController();
  Wq* w = wqc ? wqc->curZwq.get() : nullptr;
  if (!cam || !w) return;
  // The weapon's own shots in flight must not catch the aim, or it would jerk toward them.
  static const RaycastFilter kIgnoreShots{{"Bullet"}};
  RaycastHit hit;
  // When the ray hits nothing within aimDistance, the weapon keeps its last direction.
  if (Physics::raycast(cam->screenPointToRay(p), hit, aimDistance, kIgnoreShots))
    w->transform().lookAt(hit.point);
}

void JoyController::showCrosshair() {
  if (zhunxing) zhunxing->setActive(true);
}

void JoyController::showReload(bool show) {
  // Only the image is switched, so the crosshair object stays active and can still be moved during
  // a reload.
  if (zhunxingImage) zhunxingImage->setEnabled(!show);
  if (huanDanImage) huanDanImage->gameObject().setActive(show);
}

void JoyController::setReloadFill(float f) {
  if (huanDanImage) huanDanImage->fillAmount = f;
}

}  // namespace qb::game
