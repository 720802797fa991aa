/*
 * Reads and writes the two motion switches as integer entries, starting from the struct's defaults
 * so that a missing entry changes nothing.
 */
#include "game/state/MotionChoice.h"

#include "engine/storage/Preferences.h"
#include "game/state/StoreKeys.h"

namespace qb::game {

MotionChoice MotionChoice::read(const engine::Preferences& prefs) {
  MotionChoice m;
  // Only the values the switches write count; anything else keeps the default.
  if (auto v = prefs.getInt(storekeys::kScreenShake)) m.screenShake = *v != 0;
  // The two tests differ so that odd values fall to each default: a stored 7 means shake on and
  // reduced motion off.
  if (auto v = prefs.getInt(storekeys::kReducedMotion)) m.reducedMotion = *v == 1;
  return m;
}

bool MotionChoice::write(engine::Preferences& prefs) const {
  auto entry = [](bool on) {
    engine::Preferences::Entry e;
    e.type = engine::Preferences::Entry::Type::Integer;
    e.integer = on ? 1 : 0;
    return e;
  };
  return prefs.setEntries({{storekeys::kScreenShake, entry(screenShake)},
                           {storekeys::kReducedMotion, entry(reducedMotion)}});
}

}  // namespace qb::game
