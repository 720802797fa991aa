#pragma once
// The player's choice of screen motion: a choice of this device, like the language, kept in
// the preferences store beside the save rather than in it ("ScreenShake", 0 off; and
// "ReducedMotion", 1 on). An absent entry, or one the store cannot answer, reads as the default:
// the shake on, all motion. Reduced motion turns the shake off whatever the shake entry says,
// and calms the rest of the game's own motion that carries no news (the city camera's sway,
// the wave banner's zoom, the damage numbers' pop, the results' spinning star).
#include <cstdint>

namespace qb::engine {
class Preferences;
}

namespace qb::game {

struct MotionChoice {
  bool screenShake = true;
  bool reducedMotion = false;

  // Whether a hit on the base shakes the camera.
  bool shakes() const { return screenShake && !reducedMotion; }
  bool operator==(const MotionChoice&) const = default;

  static MotionChoice read(const engine::Preferences& prefs);
  // Both entries in one transaction; false when the store refused them.
  bool write(engine::Preferences& prefs) const;
};

}  // namespace qb::game
