/*
 * Copies the key's current text into the object's Text at timed intervals.
 */
#include "game/i18n/LangText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"

namespace qb::game {

void LangText::update() {
  const double now = engine::Time::realtimeSinceStartup();
  // The negative start value lets the first update through without waiting.
  if (refreshLastTime_ >= 0 && now - refreshLastTime_ <= kRefreshSeconds) return;
  refreshLastTime_ = now;
  if (engine::Text* t = gameObject().getComponent<engine::Text>())
    t->text = MyI18N::Instance().getLang(key);
}

}  // namespace qb::game
