/*
 * Keeps keyframes sorted by time, which evaluate() relies on to find the pair around t by binary
 * search before blending their values and tangents.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace qb::engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  const float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, s, s}, {t1, v1, s, s}});
}

float AnimationCurve::evaluate(float t) const {
  // A curve without keys is the identity.
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The early returns leave t strictly between the end keys, so hi has a key before it and is
  // never end().
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                             [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& b = *hi;
  const Keyframe& a = *(hi - 1);
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (t - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the segment. easeInOut(0, 0, 1, 10)
  // at 0.25 has h01 = 0.15625 and gives 1.5625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace qb::engine
