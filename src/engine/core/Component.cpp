/*
 * Turns a component's on/off switch into onEnable() and onDisable() calls and passes its routines
 * to the scheduler of its owner's engine. Without an owner these calls do nothing; transform()
 * alone needs one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qb::engine {

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::sceneChanged() const {
  if (owner_) owner_->engine().sceneChanged();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->engine().sceneChanged();
  // Before awake() or under an inactive object only the flag changes; Engine::notifyActive() reads
  // it once the object becomes active and calls onEnable() then.
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (enabled && !enableNotified_) {
    enableNotified_ = true;
    onEnable();
  } else if (!enabled && enableNotified_) {
    enableNotified_ = false;
    onDisable();
  }
}

RoutineId Component::startRoutine(Routine routine) {
  if (!owner_ || !owner_->activeInHierarchy()) return 0;  // inactive objects run no routines
  return owner_->engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
  if (owner_) owner_->engine().routines().stop(id);
}

void Component::stopAllRoutines() {
  if (owner_) owner_->engine().routines().stopOwnedBy(*this);
}

}  // namespace qb::engine
