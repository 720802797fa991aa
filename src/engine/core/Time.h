#pragma once
// Frame time of the current Engine. deltaTime is the real time since the last frame, capped at
// kMaxDeltaTime (inside fixedUpdate it reads fixedDeltaTime); time is game time, the sum of
// deltaTimes; realtimeSinceStartup comes from the engine's clock, uncapped.
#include <cstdint>

namespace qb::engine {

struct TimeState {
  double deltaTime = 0;
  double time = 0;
  double realtime = 0;
  double fixedAccumulator = 0;
  // Multiplies deltaTime (and so game time, fixed steps, routines and tweens); 0 freezes the
  // game while real time runs on. Real time is never scaled.
  double timeScale = 1;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;
  static constexpr float kFixedDeltaTime = 0.02f;

  static float deltaTime();
  static double time();
  static double realtimeSinceStartup();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static uint64_t frameCount();
  static double timeScale();
  static void setTimeScale(double scale);
};

}  // namespace qb::engine
