#include "engine/physics/ShapeSweep.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace qb::engine {
namespace {

constexpr float kNone = 2.0f;  // past the end of any move

// Entry time of a + t*d, t in [0, 1], into the ball at c; kNone for a miss. A start inside
// enters at 0.
float rayBall(const glm::vec3& a, const glm::vec3& d, const glm::vec3& c, float radius) {
  const glm::vec3 m = a - c;
  const float cq = glm::dot(m, m) - radius * radius;
  if (cq <= 0) return 0;
  const float bq = glm::dot(m, d);
  if (bq >= 0) return kNone;
  const float dd = glm::dot(d, d);
  const float disc = bq * bq - dd * cq;
  if (disc < 0) return kNone;
  const float t = (-bq - std::sqrt(disc)) / dd;
  return t <= 1 ? std::max(t, 0.0f) : kNone;
}

glm::vec3 closestOnSegment(const glm::vec3& p, const glm::vec3& p0, const glm::vec3& p1) {
  const glm::vec3 ab = p1 - p0;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= 1e-12f) return p0;
  return p0 + ab * std::clamp(glm::dot(p - p0, ab) / len2, 0.0f, 1.0f);
}

// Entry time into the capsule p0-p1 grown by radius.
float rayCapsule(const glm::vec3& a, const glm::vec3& d, const glm::vec3& p0, const glm::vec3& p1,
                 float radius) {
  const glm::vec3 q = closestOnSegment(a, p0, p1);
  if (glm::dot(a - q, a - q) <= radius * radius) return 0;
  float best = std::min(rayBall(a, d, p0, radius), rayBall(a, d, p1, radius));
  const glm::vec3 axis = p1 - p0;
  const float len = glm::length(axis);
  if (len <= 1e-6f) return best;
  // The side: the infinite cylinder, kept where the entry lies between the ends.
  const glm::vec3 u = axis / len;
  const glm::vec3 m = a - p0;
  const glm::vec3 mp = m - u * glm::dot(m, u);
  const glm::vec3 dp = d - u * glm::dot(d, u);
  const float aq = glm::dot(dp, dp);
  const float cq = glm::dot(mp, mp) - radius * radius;
  if (aq <= 1e-12f || cq <= 0) return best;  // along the axis or beyond an end: the caps decide
  const float bq = glm::dot(mp, dp);
  const float disc = bq * bq - aq * cq;
  if (bq >= 0 || disc < 0) return best;
  const float t = (-bq - std::sqrt(disc)) / aq;
  if (t < 0 || t > 1) return best;
  const float s = glm::dot(m + d * t, u);
  return s >= 0 && s <= len ? std::min(best, t) : best;
}

// Entry time into the box of half extents e at the origin (slab test); start inside is 0.
float rayAabb(const glm::vec3& a, const glm::vec3& d, const glm::vec3& e) {
  float t0 = 0, t1 = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(a[i]) > e[i]) return kNone;
      continue;
    }
    float u = (-e[i] - a[i]) / d[i], v = (e[i] - a[i]) / d[i];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return kNone;
  }
  return t0;
}

bool finish(float t, const glm::vec3& d, const glm::vec3& point, const glm::vec3& normal,
            SweepContact& hit) {
  if (t > 1) return false;
  // Touching at the start and moving away is no hit: the resting test has it.
  if (t == 0 && glm::dot(normal, d) >= 0) return false;
  hit.fraction = t;
  hit.point = point;
  hit.normal = normal;
  return true;
}

glm::vec3 awayFrom(const glm::vec3& p, const glm::vec3& q, const glm::vec3& d) {
  const glm::vec3 n = p - q;
  const float len = glm::length(n);
  if (len > 1e-7f) return n / len;
  const float dl = glm::length(d);
  return dl > 1e-7f ? -d / dl : glm::vec3(0, 1, 0);
}

}  // namespace

bool ShapeSweep::sphereSphere(const glm::vec3& a, const glm::vec3& b, float r, const glm::vec3& c,
                              float radius, SweepContact& hit) {
  const glm::vec3 d = b - a;
  const float t = rayBall(a, d, c, r + radius);
  if (t > 1) return false;
  const glm::vec3 n = awayFrom(a + d * t, c, d);
  return finish(t, d, c + n * radius, n, hit);
}

bool ShapeSweep::sphereCapsule(const glm::vec3& a, const glm::vec3& b, float r, const glm::vec3& p0,
                               const glm::vec3& p1, float radius, SweepContact& hit) {
  const glm::vec3 d = b - a;
  const float t = rayCapsule(a, d, p0, p1, r + radius);
  if (t > 1) return false;
  const glm::vec3 at = a + d * t;
  const glm::vec3 q = closestOnSegment(at, p0, p1);
  const glm::vec3 n = awayFrom(at, q, d);
  return finish(t, d, q + n * radius, n, hit);
}

bool ShapeSweep::sphereBox(const glm::vec3& a, const glm::vec3& b, float r, const glm::vec3& center,
                           const glm::quat& rotation, const glm::vec3& e, SweepContact& hit) {
  const glm::quat inv = glm::inverse(rotation);
  const glm::vec3 la = inv * (a - center);
  const glm::vec3 ld = inv * (b - a);
  // The box grown by r is a cheap bound on the rounded one.
  float t = rayAabb(la, ld, e + glm::vec3(r));
  if (t > 1) return false;
  // A point (a ray, as an aim casts) meets the box itself: nothing is rounded.
  if (r == 0) return finishBox(t, a, b, la, ld, center, rotation, e, hit);
  // The rounded box is the union of the box grown along each axis alone and the capsules
  // along its twelve edges.
  t = kNone;
  for (int i = 0; i < 3; ++i) {
    glm::vec3 g = e;
    g[i] += r;
    t = std::min(t, rayAabb(la, ld, g));
  }
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    for (int sj = -1; sj <= 1; sj += 2)
      for (int sk = -1; sk <= 1; sk += 2) {
        glm::vec3 p0(0);
        p0[j] = sj * e[j];
        p0[k] = sk * e[k];
        glm::vec3 p1 = p0;
        p0[i] = -e[i];
        p1[i] = e[i];
        t = std::min(t, rayCapsule(la, ld, p0, p1, r));
      }
  }
  if (t > 1) return false;
  return finishBox(t, a, b, la, ld, center, rotation, e, hit);
}

// The contact at fraction t of a move met with the box, in the box's space la + ld * t.
bool ShapeSweep::finishBox(float t, const glm::vec3& a, const glm::vec3& b, const glm::vec3& la,
                           const glm::vec3& ld, const glm::vec3& center, const glm::quat& rotation,
                           const glm::vec3& e, SweepContact& hit) {
  const glm::vec3 at = la + ld * t;
  const glm::vec3 q = glm::clamp(at, -e, e);
  glm::vec3 n = at - q;
  const float len = glm::length(n);
  if (len > 1e-7f) {
    n /= len;
  } else {
    // The centre is inside the box: out through the nearest face.
    int axis = 0;
    float depth = e[0] - std::abs(at[0]);
    for (int i = 1; i < 3; ++i)
      if (e[i] - std::abs(at[i]) < depth) depth = e[axis = i] - std::abs(at[i]);
    n = glm::vec3(0);
    n[axis] = at[axis] < 0 ? -1.0f : 1.0f;
  }
  return finish(t, b - a, center + rotation * q, rotation * n, hit);
}

}  // namespace qb::engine
