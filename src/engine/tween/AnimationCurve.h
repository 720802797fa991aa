#pragma once
// A curve of keyframes with in and out tangents, evaluated by cubic Hermite interpolation
// between neighbouring keys and held flat outside the first and last key.
#include <vector>

namespace qb::engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // Flat tangents at both ends: a smooth start and stop.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve linear(float t0, float v0, float t1, float v1);

  float evaluate(float t) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace qb::engine
