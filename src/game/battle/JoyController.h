#pragma once
// Turns the on-screen joystick into aim: the crosshair slides at a rate set by the deflection,
// and after each move the current weapon turns to face what the camera sees through it. Also
// holds the crosshair image and the reload ring that the weapon controller switches: the
// crosshair stays in view through a reload, with the ring drawn around it, and it never leaves
// the playfield (the screen inset by half the crosshair, so all of it stays visible).
#include <glm/vec2.hpp>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace qb::engine {
class Joystick;
class Image;
}  // namespace qb::engine

namespace qb::game {

class Skill;

class JoyController : public engine::ComponentOf<JoyController> {
 public:
  engine::Ref<engine::Joystick> joystick;
  float joystickSpeed = 300;
  std::vector<engine::Ref<Skill>> skillList;
  engine::Ref<engine::GameObject> zhunxing;
  engine::Ref<engine::Image> zhunxingImage;
  engine::Ref<engine::Image> huanDanImage;
  float aimDistance = 2000;

  JoyController();

  // The move handler: the joystick reports value v.
  void onJoystick(const glm::vec2& v);
  // The crosshair in screen pixels (origin bottom-left).
  glm::vec2 crosshairScreen() const;
  void setCrosshairScreen(const glm::vec2& p);

  // The playfield the crosshair's centre stays in, screen pixels (min, max).
  std::pair<glm::vec2, glm::vec2> playfield() const;
  glm::vec2 clampToPlayfield(const glm::vec2& p) const;

  void showCrosshair();
  // Out of a fight: no crosshair, no ring.
  void hideCrosshair();
  // The crosshair back at the screen's centre and the stick at rest (each fight starts so).
  void resetAim();
  void showReload(bool show);
  void setReloadFill(float f);

  void awake() override;
  void onEnable() override;

 private:
  void placeRing();
  bool subscribed_ = false;
};

}  // namespace qb::game
