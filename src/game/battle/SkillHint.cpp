/*
 * Shows a text bubble for a limited time: awake() binds and hides it, show() sets a real-time
 * deadline, and update() hides it once that has passed.
 */
#include "game/battle/SkillHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"

namespace qb::game {
using namespace qb::engine;

void SkillHint::awake() {
  bubble = gameObject().find("bubble");
  text = bubble ? bubble->getComponentInChildren<Text>(true) : nullptr;
  if (!bubble || !text) {
    Log::error("SkillHint: no \"bubble\" with a text");
    return;
  }
  bubble->setActive(false);
}

void SkillHint::show() {
  if (!bubble || !text) return;
  // In the language chosen now.
  text->text = MyI18N::Instance().getLang("skill_whereFrom");
  bubble->setActive(true);
  // Another call while the bubble is up restarts the full three seconds.
  until_ = Time::realtimeSinceStartup() + kSeconds;
}

bool SkillHint::shown() const { return bubble && bubble->activeSelf(); }

void SkillHint::update() {
  if (shown() && Time::realtimeSinceStartup() >= until_) bubble->setActive(false);
}

}  // namespace qb::game
