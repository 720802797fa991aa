#pragma once
// Procedural low-poly unit meshes, the shapes MeshRenderer.h documents, as indexed triangles
// over shared corners: the renderer shades each face flat from its screen-space slope, so no
// per-face normals are stored and a software rasteriser transforms each corner once.
// Triangles are wound counter-clockwise seen from outside in the world's own axes:
// (b - a) x (c - a) points out of the shape.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/MeshRenderer.h"

namespace qb::render {

struct MeshData {
  std::vector<glm::vec3> positions;  // shared corners
  std::vector<uint16_t> indices;     // three per triangle
  size_t triangleCount() const { return indices.size() / 3; }
  glm::vec3 corner(size_t triangle, int k) const { return positions[indices[triangle * 3 + k]]; }
};

MeshData buildMesh(engine::MeshShape shape);

}  // namespace qb::render
