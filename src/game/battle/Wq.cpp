/*
 * Finds the weapon's parts by path inside its own model, where an empty path means no part, and
 * reports a missing muzzle once.
 */
#include "game/battle/Wq.h"

#include "engine/core/Log.h"

namespace qb::game {

void Wq::awake() {
  kou = kouPath.empty() ? nullptr : gameObject().find(kouPath);
  kou2 = kou2Path.empty() ? nullptr : gameObject().find(kou2Path);
  加特林枪管 = barrelPath.empty() ? nullptr : gameObject().find(barrelPath);
}

void Wq::onEnable() {
  if (checked_) return;
  checked_ = true;
  if (!kou) engine::Log::error(gameObject().name() + "：没有设置枪口");
}

}  // namespace qb::game
