#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "render/MeshBuilder.h"

using qb::engine::MeshShape;
using qb::render::buildMesh;

namespace {
struct ShapeCase {
  MeshShape shape;
  glm::vec3 min, max;  // the documented unit size
};
}  // namespace

// Culling and lighting rely on these: triangles wound outward, each lit by its own normal, and
// the sizes MeshRenderer.h promises.
TEST(MeshBuilder, ShapesFaceOutwardAndHaveTheirDocumentedSize) {
  const ShapeCase cases[] = {
      {MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {MeshShape::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {MeshShape::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {MeshShape::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {MeshShape::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
  };
  for (const auto& c : cases)
    for (auto detail : {qb::render::MeshDetail::Full, qb::render::MeshDetail::Low}) {
      SCOPED_TRACE(static_cast<int>(c.shape) * 10 + static_cast<int>(detail));
      const auto m = buildMesh(c.shape, detail);
      if (detail == qb::render::MeshDetail::Low && c.shape != MeshShape::Box &&
          c.shape != MeshShape::Plane) {
        EXPECT_LT(m.triangleCount(), buildMesh(c.shape).triangleCount());
      }
      ASSERT_GT(m.triangleCount(), 0u);
      // Corners are shared: far fewer vertices than three per triangle.
      EXPECT_LE(m.positions.size(), m.triangleCount() * 2);
      ASSERT_EQ(m.normals.size(), m.positions.size());
      std::set<uint16_t> provoking;
      glm::vec3 lo(1e9f), hi(-1e9f);
      for (size_t t = 0; t < m.triangleCount(); ++t) {
        const glm::vec3 a = m.corner(t, 0), b = m.corner(t, 1), p = m.corner(t, 2);
        const glm::vec3 n = glm::normalize(glm::cross(b - a, p - a));
        // Every shape is convex around its centre (the plane faces +Y).
        const glm::vec3 centroid = (a + b + p) / 3.0f;
        const glm::vec3 outward = c.shape == MeshShape::Plane ? glm::vec3(0, 1, 0) : centroid;
        EXPECT_GT(glm::dot(n, outward), 0.0f) << "triangle " << t;
        // Flat shading reads the face's normal from its last corner, which no other face ends on.
        const uint16_t last = m.indices[t * 3 + 2];
        EXPECT_TRUE(provoking.insert(last).second) << "triangle " << t;
        EXPECT_GT(glm::dot(m.normals[last], n), 0.999f) << "triangle " << t;
        for (auto& v : {a, b, p}) lo = glm::min(lo, v), hi = glm::max(hi, v);
      }
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], c.min[k], 1e-3f);
        EXPECT_NEAR(hi[k], c.max[k], 1e-3f);
      }
    }
}
