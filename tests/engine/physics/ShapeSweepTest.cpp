#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/physics/ShapeSweep.h"

using namespace qb::engine;

namespace {

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

using Sweep = std::function<bool(glm::vec3 a, glm::vec3 b, float r, SweepContact&)>;

// Bullet's general convex cast of the same sphere as the reference.
bool reference(const btConvexShape& other, const btTransform& pose, glm::vec3 a, glm::vec3 b,
               float r, float& fraction) {
  btSphereShape sphere(r);
  btVoronoiSimplexSolver simplex;
  btGjkConvexCast cast(&sphere, &other, &simplex);
  btConvexCast::CastResult res;
  const btTransform from(btQuaternion::getIdentity(), bt(a)),
      to(btQuaternion::getIdentity(), bt(b));
  if (!cast.calcTimeOfImpact(from, to, pose, pose, res)) return false;
  fraction = float(res.m_fraction);
  return true;
}

// Random moves around the shape agree with the convex cast on hit or miss and on the time;
// grazing moves (the answer flips within a hair of the radius) are left out.
void agreesWithConvexCast(const btConvexShape& other, const btTransform& pose, const Sweep& sweep,
                          const std::function<float(glm::vec3)>& outside) {
  Random rnd(11);
  int hits = 0, compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const glm::vec3 a{rnd.range(-3.f, 3.f), rnd.range(-3.f, 3.f), rnd.range(-3.f, 3.f)};
    const glm::vec3 b{rnd.range(-3.f, 3.f), rnd.range(-3.f, 3.f), rnd.range(-3.f, 3.f)};
    const float r = rnd.range(0.05f, 0.5f);
    if (outside(a) < r + 0.01f) continue;  // starting in contact: not a cast question
    SweepContact lo, hi, h;
    if (sweep(a, b, r - 0.01f, lo) != sweep(a, b, r + 0.01f, hi)) continue;
    const bool met = sweep(a, b, r, h);
    float f = 0;
    const bool expected = reference(other, pose, a, b, r, f);
    ++compared;
    ASSERT_EQ(met, expected) << "move " << i;
    if (!met) continue;
    ++hits;
    EXPECT_NEAR(h.fraction, f, 0.01f / std::max(glm::length(b - a), 0.1f)) << "move " << i;
    // At the hit the sphere just touches the surface point, along its normal.
    const glm::vec3 at = a + (b - a) * h.fraction;
    EXPECT_NEAR(glm::length(at - h.point), r, 1e-3f) << "move " << i;
    EXPECT_NEAR(glm::dot(glm::normalize(at - h.point), h.normal), 1.0f, 1e-3f) << "move " << i;
    EXPECT_NEAR(outside(h.point), 0.0f, 1e-3f) << "move " << i;
  }
  EXPECT_GT(compared, 1000);
  EXPECT_GT(hits, 100);
}

}  // namespace

TEST(ShapeSweep, AgreesWithTheGeneralConvexCast) {
  const glm::vec3 c{0.3f, -0.2f, 0.1f};
  const glm::quat rot = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0.5f)));
  const btTransform pose(btQuaternion(rot.x, rot.y, rot.z, rot.w), bt(c));
  const glm::quat inv = glm::inverse(rot);
  {
    SCOPED_TRACE("sphere");
    btSphereShape s(0.8f);
    agreesWithConvexCast(
        s, pose,
        [&](glm::vec3 a, glm::vec3 b, float r, SweepContact& h) {
          return ShapeSweep::sphereSphere(a, b, r, c, 0.8f, h);
        },
        [&](glm::vec3 p) { return glm::length(p - c) - 0.8f; });
  }
  {
    SCOPED_TRACE("capsule");
    btCapsuleShape s(0.4f, 1.6f);  // the segment runs 0.8 either way along local Y
    const glm::vec3 half = rot * glm::vec3(0, 0.8f, 0);
    agreesWithConvexCast(
        s, pose,
        [&](glm::vec3 a, glm::vec3 b, float r, SweepContact& h) {
          return ShapeSweep::sphereCapsule(a, b, r, c - half, c + half, 0.4f, h);
        },
        [&](glm::vec3 p) {
          const glm::vec3 l = inv * (p - c);
          return glm::length(l - glm::vec3(0, glm::clamp(l.y, -0.8f, 0.8f), 0)) - 0.4f;
        });
  }
  {
    SCOPED_TRACE("box");
    const glm::vec3 e{1.0f, 0.3f, 0.6f};
    btBoxShape s(bt(e));
    s.setMargin(0.001f);  // sharp edges, as the exact sweep has them
    agreesWithConvexCast(
        s, pose,
        [&](glm::vec3 a, glm::vec3 b, float r, SweepContact& h) {
          return ShapeSweep::sphereBox(a, b, r, c, rot, e, h);
        },
        [&](glm::vec3 p) {
          const glm::vec3 l = inv * (p - c);
          const glm::vec3 q = glm::abs(l) - e;
          return glm::length(glm::max(q, glm::vec3(0))) + std::min(std::max({q.x, q.y, q.z}), 0.f);
        });
  }
}

// Touching at the start: a hit at once when moving in, none when moving away or along.
TEST(ShapeSweep, StartingInContact) {
  SweepContact h;
  EXPECT_TRUE(ShapeSweep::sphereSphere({1.0f, 0, 0}, {0.5f, 0, 0}, 0.5f, {}, 0.5f, h));
  EXPECT_EQ(h.fraction, 0.0f);
  EXPECT_NEAR(h.normal.x, 1.0f, 1e-6f);
  EXPECT_NEAR(h.point.x, 0.5f, 1e-6f);
  EXPECT_FALSE(ShapeSweep::sphereSphere({1.0f, 0, 0}, {2.0f, 0, 0}, 0.5f, {}, 0.5f, h));
  EXPECT_FALSE(ShapeSweep::sphereBox({0, 0.6f, 0}, {0, 2, 0}, 0.1f, {}, glm::quat(1, 0, 0, 0),
                                     {1, 0.5f, 1}, h));
  // Deep inside a box, out through the nearest face.
  ASSERT_TRUE(ShapeSweep::sphereBox({0.9f, 0, 0}, {0, 0, 0}, 0.05f, {}, glm::quat(1, 0, 0, 0),
                                    {1, 0.5f, 1}, h));
  EXPECT_EQ(h.fraction, 0.0f);
  EXPECT_NEAR(h.normal.x, 1.0f, 1e-6f);
}
