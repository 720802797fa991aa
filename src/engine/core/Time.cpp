/*
 * Forwards game code's time queries to the current Engine, keeping no time of its own; during a
 * fixed step the delta is the constant 0.02 instead of the frame's.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace qb::engine {

float Time::deltaTime() {
  const auto& t = Engine::current().time();
  return t.inFixedStep ? kFixedDeltaTime : static_cast<float>(t.deltaTime);
}
double Time::time() { return Engine::current().time().time; }
double Time::realtimeSinceStartup() { return Engine::current().time().realtime; }
double Time::timeScale() { return Engine::current().time().timeScale; }
void Time::setTimeScale(double scale) { Engine::current().setTimeScale(scale); }
uint64_t Time::frameCount() { return Engine::current().time().frameCount; }

}  // namespace qb::engine
