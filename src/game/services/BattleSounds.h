#pragma once
// The battle's sound cues. The sound player installs its handlers here; until it does (and in
// headless runs without one) the cues are counted, so tests can see what would have played.
#include <functional>
#include <string>

namespace qb::game {

struct BattleSounds {
  static inline std::function<void(const std::string&)> onSound;
  static inline std::function<void()> onDie;
  static inline std::function<void()> onReload;
  static inline int sounds = 0, dies = 0, reloads = 0;

  static void playSound(const std::string& clip) {
    ++sounds;
    if (onSound) onSound(clip);
  }
  static void playDie() {
    ++dies;
    if (onDie) onDie();
  }
  static void playReload() {
    ++reloads;
    if (onReload) onReload();
  }
  static void resetCounts() { sounds = dies = reloads = 0; }
};

}  // namespace qb::game
