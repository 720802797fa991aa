#include "render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/ext/vector_int3.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <tuple>

namespace qb::render {
namespace {
using engine::MeshShape;
using glm::vec3;

// Adds a triangle, flipping it if needed so its normal points away from `inside`.
void tri(MeshData& m, vec3 a, vec3 b, vec3 c, vec3 inside) {
  vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  if (len < 1e-9f) return;
  n /= len;
  if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
  m.positions.insert(m.positions.end(), {a, b, c});
}

// Joins corners at the same place into one vertex.
void weld(MeshData& m) {
  std::map<std::tuple<long, long, long>, uint16_t> seen;
  std::vector<glm::vec3> unique;
  m.indices.clear();
  for (const vec3& p : m.positions) {
    const auto key =
        std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    auto [it, added] = seen.try_emplace(key, static_cast<uint16_t>(unique.size()));
    if (added) unique.push_back(p);
    m.indices.push_back(it->second);
  }
  m.positions = std::move(unique);
  // Slivers at the poles collapse when their corners join; drop them.
  std::vector<uint16_t> kept;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint16_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    if (a != b && b != c && a != c) kept.insert(kept.end(), {a, b, c});
  }
  m.indices = std::move(kept);
}

// Gives every triangle a last corner of its own carrying its face normal: a corner still free
// is taken (rotating the triangle keeps its winding), else the triangle gets a copy.
void ownCorners(MeshData& m) {
  m.normals.assign(m.positions.size(), vec3(0, 1, 0));
  std::vector<bool> owned(m.positions.size(), false);
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint16_t* tr = &m.indices[t];
    const vec3 n = glm::normalize(glm::cross(m.positions[tr[1]] - m.positions[tr[0]],
                                             m.positions[tr[2]] - m.positions[tr[0]]));
    int k = 2;
    while (k >= 0 && owned[tr[k]]) --k;
    if (k < 0) {
      m.positions.push_back(m.positions[tr[2]]);
      m.normals.push_back(n);
      owned.push_back(true);
      tr[2] = static_cast<uint16_t>(m.positions.size() - 1);
      continue;
    }
    std::rotate(tr, tr + k + 1, tr + 3);  // corner k moves to the end
    owned[tr[2]] = true;
    m.normals[tr[2]] = n;
  }
}

void quad(MeshData& m, vec3 a, vec3 b, vec3 c, vec3 d, vec3 inside) {
  tri(m, a, b, c, inside);
  tri(m, a, c, d, inside);
}

MeshData box() {
  MeshData m;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-h, h}) {
      vec3 c[4];
      for (int k = 0; k < 4; ++k) {
        const float u = (k == 0 || k == 3) ? -h : h, v = (k < 2) ? -h : h;
        vec3 p;
        p[axis] = s;
        p[(axis + 1) % 3] = u;
        p[(axis + 2) % 3] = v;
        c[k] = p;
      }
      quad(m, c[0], c[1], c[2], c[3], vec3(0));
    }
  return m;
}

// Sphere of diameter 1: an icosahedron subdivided once keeps the faceted toy look; the low
// detail is an octahedron subdivided once (32 faces), whose corners still reach every axis.
MeshData sphere(bool low) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  std::vector<glm::ivec3> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                               {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                               {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                               {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  if (low) {
    v = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    f = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
  }
  const int subdivisions = 1;
  for (auto& p : v) p = glm::normalize(p);
  for (int s = 0; s < subdivisions; ++s) {
    std::vector<glm::ivec3> next;
    for (auto& tr : f) {
      int mid[3];
      for (int e = 0; e < 3; ++e) {
        v.push_back(glm::normalize(v[tr[e]] + v[tr[(e + 1) % 3]]));
        mid[e] = static_cast<int>(v.size()) - 1;
      }
      next.push_back({tr[0], mid[0], mid[2]});
      next.push_back({tr[1], mid[1], mid[0]});
      next.push_back({tr[2], mid[2], mid[1]});
      next.push_back({mid[0], mid[1], mid[2]});
    }
    f = std::move(next);
  }
  MeshData m;
  for (auto& tr : f) tri(m, v[tr[0]] * 0.5f, v[tr[1]] * 0.5f, v[tr[2]] * 0.5f, vec3(0));
  return m;
}

// A surface of revolution about Y from a profile of (radius, y) points, bottom to top.
MeshData lathe(const std::vector<glm::vec2>& profile, int segments) {
  MeshData m;
  auto at = [&](int i, int s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    return vec3(profile[i].x * std::cos(a), profile[i].y, profile[i].x * std::sin(a));
  };
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const vec3 axisPoint(0, (profile[i].y + profile[i + 1].y) * 0.5f, 0);
    for (int s = 0; s < segments; ++s) {
      const vec3 a = at(static_cast<int>(i), s), b = at(static_cast<int>(i), s + 1);
      const vec3 c = at(static_cast<int>(i) + 1, s + 1), d = at(static_cast<int>(i) + 1, s);
      // A ring's "inside" is the axis at its height; degenerate corners at the poles drop out.
      tri(m, a, b, c, axisPoint);
      tri(m, a, c, d, axisPoint);
    }
  }
  return m;
}

void cap(MeshData& m, float y, float r, int segments, float insideY) {
  for (int s = 0; s < segments; ++s) {
    const float a0 = glm::two_pi<float>() * s / segments,
                a1 = glm::two_pi<float>() * (s + 1) / segments;
    tri(m, vec3(0, y, 0), vec3(r * std::cos(a0), y, r * std::sin(a0)),
        vec3(r * std::cos(a1), y, r * std::sin(a1)), vec3(0, insideY, 0));
  }
}

// Segment counts stay multiples of four: that keeps the extent exact on both axes.
MeshData cylinder(int seg) {
  MeshData m = lathe({{0.5f, -1.0f}, {0.5f, 1.0f}}, seg);
  cap(m, -1.0f, 0.5f, seg, 0.0f);
  cap(m, 1.0f, 0.5f, seg, 0.0f);
  return m;
}

MeshData cone(int seg) {
  MeshData m = lathe({{0.5f, -0.5f}, {0.0f, 0.5f}}, seg);
  cap(m, -0.5f, 0.5f, seg, 0.0f);
  return m;
}

MeshData capsule(int seg, int rings) {
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= rings; ++i) {  // bottom hemisphere, pole first
    const float a = -glm::half_pi<float>() + glm::half_pi<float>() * i / rings;
    profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i <= rings; ++i) {
    const float a = glm::half_pi<float>() * i / rings;
    profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  return lathe(profile, seg);
}

// A grid, finer near the middle: fog is worked out per corner, and a plane as large as the
// sea needs corners every few fog lengths where the camera looks at it.
MeshData plane() {
  MeshData m;
  const int cells = 24;
  auto at = [&](int i) {
    const float u = static_cast<float>(i) / cells * 2.0f - 1.0f;  // -1..1
    return 0.5f * u * std::abs(u);
  };
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j)
      quad(m, vec3(at(i), 0, at(j)), vec3(at(i + 1), 0, at(j)), vec3(at(i + 1), 0, at(j + 1)),
           vec3(at(i), 0, at(j + 1)), vec3(0, -1, 0));
  return m;
}
}  // namespace

MeshData buildMesh(MeshShape shape, MeshDetail detail) {
  const bool full = detail == MeshDetail::Full;
  MeshData m;
  switch (shape) {
    case MeshShape::Box:
      m = box();
      break;
    case MeshShape::Sphere:
      m = sphere(!full);
      break;
    case MeshShape::Capsule:
      m = capsule(full ? 12 : 8, full ? 3 : 2);
      break;
    case MeshShape::Cylinder:
      m = cylinder(full ? 16 : 8);
      break;
    case MeshShape::Cone:
      m = cone(full ? 16 : 8);
      break;
    case MeshShape::Plane:
      m = plane();
      break;
  }
  weld(m);
  ownCorners(m);
  return m;
}

}  // namespace qb::render
