/*
 * Carries joystick values to the crosshair and from there to the weapon. Enabling the component
 * subscribes onJoystick, which steps the crosshair, clamps it to the playfield and casts a ray
 * from the main camera to find the point the current weapon turns to. The crosshair object's own
 * position is the aim; no second copy is kept, so reads and writes go through its transform. awake
 * looks the joystick up, and onEnable subscribes nothing without it.
 */
#include "game/battle/JoyController.h"

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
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

// The flag lets the handler be added once however often the component is enabled; a second one
// would move the crosshair twice for one report. Without a joystick the flag stays false, so a
// later enable tries again.
void JoyController::onEnable() {
  if (subscribed_ || !joystick) return;
  subscribed_ = true;
  // The handler holds a Ref and tests it, so a joystick that outlives this controller calls
  // nothing.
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
  placeRing();
}

// A 100 by 100 crosshair on a 1920 by 1080 screen gives (50, 50) to (1870, 1030). Without a
// crosshair rectangle the inset is zero and the whole screen counts.
std::pair<glm::vec2, glm::vec2> JoyController::playfield() const {
  glm::vec2 half(0);
  if (GameObject* z = zhunxing.get())
    if (RectTransform* rt = RectTransform::of(*z)) {
      const Rect r = rt->screenRect();
      half = (r.max - r.min) * 0.5f;
    }
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  glm::vec2 lo = half, hi = screen - half;
  // A screen smaller than the crosshair keeps it at the centre.
  if (hi.x < lo.x) lo.x = hi.x = screen.x * 0.5f;
  if (hi.y < lo.y) lo.y = hi.y = screen.y * 0.5f;
  return {lo, hi};
}

glm::vec2 JoyController::clampToPlayfield(const glm::vec2& p) const {
  const auto [lo, hi] = playfield();
  return glm::clamp(p, lo, hi);
}

// Copies x and y but keeps the ring's own z, so its depth does not change.
void JoyController::placeRing() {
  if (!huanDanImage || !zhunxing) return;
  Transform& ring = huanDanImage->transform();
  const glm::vec3 z = zhunxing->transform().position();
  ring.setPosition({z.x, z.y, ring.position().z});
}

void JoyController::onJoystick(const glm::vec2& v) {
  GameObject* z = zhunxing.get();
  if ((v.x == 0 && v.y == 0) || !z || !z->activeInHierarchy()) return;
  // At speed 300 and a 0.02 s frame, a deflection of 1 moves the crosshair 6 pixels.
  float k = joystickSpeed * Time::deltaTime();
  glm::vec2 d(v.x * k, v.y * k);
  // Pushed against an edge, the crosshair slides along it.
  const glm::vec2 from = crosshairScreen();
  glm::vec2 p = clampToPlayfield(from + d);
  if (p == from) return;
  setCrosshairScreen(p);
  Camera* cam = Camera::main();
  WqController* wqc = link::wqController();
  Wq* w = wqc ? wqc->curZwq.get() : nullptr;
  if (!cam || !w) return;
  // The weapon's own shots in flight must not catch the aim, or it would jerk toward them.
  static const RaycastFilter kIgnoreShots{{"Bullet"}};
  RaycastHit hit;
  // When the ray meets nothing within aimDistance, the weapon keeps its last facing.
  if (Physics::raycast(cam->screenPointToRay(p), hit, aimDistance, kIgnoreShots))
    w->transform().lookAt(hit.point);
}

void JoyController::showCrosshair() {
  if (zhunxing) zhunxing->setActive(true);
  if (zhunxingImage) zhunxingImage->setEnabled(true);
  placeRing();
}

void JoyController::hideCrosshair() {
  if (zhunxing) zhunxing->setActive(false);
  showReload(false);
}

// Moves the crosshair without casting a ray, so the weapon does not turn until the next joystick
// move.
void JoyController::resetAim() {
  setCrosshairScreen(
      {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f});
  if (Joystick* j = joystick.get()) j->setExternalInput(glm::vec2(0));
}

// The ring goes round the crosshair, which stays: the aim is never lost to a reload.
void JoyController::showReload(bool show) {
  placeRing();
  if (huanDanImage) huanDanImage->gameObject().setActive(show);
}

void JoyController::setReloadFill(float f) {
  if (huanDanImage) huanDanImage->fillAmount = f;
}

}  // namespace qb::game
