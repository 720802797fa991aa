/*
 * Plays a fight through the player's own controls: it pushes the joystick towards a chosen monster
 * and clicks the skill buttons. Each update runs the skill, target and jitter timers, projects the
 * jittered aim point to the screen and turns its distance from the crosshair into a stick
 * deflection. aimQuality sets the reaction time, the choice of target, how long it is kept and the
 * size of the jitter. Target choice and jitter draw from one generator, so an added draw shifts
 * the values that follow.
 */
#include "game/battle/AimBot.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/battle/FightController.h"
#include "game/battle/JoyController.h"
#include "game/battle/Monster.h"
#include "game/battle/Skill.h"
#include "game/battle/StateLink.h"

namespace qb::game {
using namespace qb::engine;

namespace {
// Seconds the thumb takes to close most of the gap to the target.
float reactionOf(float q) { return 0.12f + (1 - q) * 0.38f; }
}  // namespace

void AimBot::start() { rng_.setSeed(seed); }

glm::vec2 AimBot::deflection(const glm::vec2& from, const glm::vec2& to) const {
  JoyController* joy = link::joyController();
  float speed = joy ? joy->joystickSpeed : 300.0f;
  glm::vec2 err = to - from;
  float len = glm::length(err);
  if (len < 0.5f) return glm::vec2(0);
  // The speed that would close the gap in the reaction time, as a share of full stick speed. At
  // quality 1 and speed 300, full deflection starts at 0.12 * 300 = 36 pixels, so an error of 18
  // gives 0.5; longer results are cut to length 1.
  glm::vec2 v = err / (reactionOf(aimQuality) * speed);
  if (glm::length(v) > 1) v = glm::normalize(v);
  return v;
}

void AimBot::pickTarget() {
  FightController* fc = link::fightController();
  Camera* cam = Camera::main();
  // Cleared before the early return, so a failed pick leaves no old target and update tries again
  // on the next frame.
  target_.reset();
  if (!fc || !cam) return;
  // A steady player shoots the monster closest to the base; a shaky one often the nearest to
  // the crosshair.
  bool greedy = rng_.value() < 0.35f + 0.65f * aimQuality;
  JoyController* joy = link::joyController();
  glm::vec2 cross = joy ? joy->crosshairScreen() : glm::vec2(0);
  float best = -1e30f;
  for (auto& r : fc->monsterInstanceList) {
    Monster* m = r.get();
    if (!m) continue;
    glm::vec3 s = cam->worldToScreenPoint(m->transform().position());
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > static_cast<float>(Screen::width()) ||
        s.y > static_cast<float>(Screen::height()))
      continue;
    float score;
    if (greedy) {
      glm::vec3 d = m->targetPos - m->transform().position();
      // Path progress outweighs distance while distances stay below 1000: index 3 with 200 to go
      // scores 2800, index 2 with 10 to go scores 1990.
      score = static_cast<float>(m->curPathIndex) * 1000.0f - glm::length(d);
    } else {
      score = -glm::length(glm::vec2(s) - cross);
    }
    if (score > best) {
      best = score;
      target_ = m;
    }
  }
  // From 0.4 seconds at quality 1 to 1.6 at quality 0.
  retargetIn_ = 0.4f + (1 - aimQuality) * 1.2f;
}

void AimBot::trySkills() {
  FightController* fc = link::fightController();
  if (!fc) return;
  size_t live = fc->liveCount();
  auto use = [&](int id, size_t crowd) {
    if (id >= static_cast<int>(skills.size()) || !skills[id]) return;
    Skill& s = *skills[id];
    if (live >= crowd && s.ready()) {
      // A press of the button, as a finger would.
      s.button->invokeClick();
      ++skillUses_;
    }
  };
  // The live count was read once above, so each threshold is judged against the same crowd. With 4
  // monsters alive only skill 2 can fire.
  use(3, 6);
  use(0, 5);
  use(1, 5);
  use(2, 3);
}

void AimBot::update() {
  Joystick* stick = joystick.get();
  if (!stick) return;
  if (link::status() != GameStatus::Fight) {
    // Centres the stick instead of leaving the last deflection set. The timers below stand still
    // outside a fight.
    stick->setExternalInput(glm::vec2(0));
    return;
  }
  float dt = Time::deltaTime();
  // The timer is reduced only while useSkills is on, because the right side is skipped otherwise.
  if (useSkills && (skillCheckIn_ -= dt) <= 0) {
    skillCheckIn_ = 0.5f;
    trySkills();
  }
  retargetIn_ -= dt;
  if (!target_ || retargetIn_ <= 0) pickTarget();
  if ((jitterIn_ -= dt) <= 0) {
    // At quality 0.5 the offset reaches 0.9 units in x and z and 0.54 in y. It holds for half a
    // second, so the aim strays in steps rather than shaking every frame.
    float a = (1 - aimQuality) * 1.8f;
    jitter_ = glm::vec3(rng_.range(-a, a), rng_.range(-a, a) * 0.6f, rng_.range(-a, a));
    jitterIn_ = 0.5f;
  }
  Monster* m = target_.get();
  JoyController* joy = link::joyController();
  Camera* cam = Camera::main();
  if (!m || !joy || !cam) {
    stick->setExternalInput(glm::vec2(0));
    return;
  }
  glm::vec3 aim = m->transform().position() + glm::vec3(0, 1.0f, 0) + jitter_;
  glm::vec3 s = cam->worldToScreenPoint(aim);
  // A point at or behind the camera plane has no usable screen position to steer towards.
  if (s.z <= 0) {
    stick->setExternalInput(glm::vec2(0));
    return;
  }
  stick->setExternalInput(deflection(joy->crosshairScreen(), glm::vec2(s.x, s.y)));
}

}  // namespace qb::game
