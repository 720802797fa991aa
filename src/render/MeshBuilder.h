#pragma once
// Procedural low-poly unit meshes, the shapes MeshRenderer.h documents, as indexed triangles
// over shared corners. Faces are shaded flat from their last corner (the provoking vertex of
// both GL and GLES): each triangle's last index is a vertex no other triangle ends on, and its
// normal is the face's. Corners are shared otherwise, so a software rasteriser transforms few
// more vertices than the shape has corners and lights each face once, not per pixel.
// Triangles are wound counter-clockwise seen from outside in the world's own axes:
// (b - a) x (c - a) points out of the shape.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/MeshRenderer.h"

namespace qb::render {

struct MeshData {
  std::vector<glm::vec3> positions;  // shared corners
  std::vector<glm::vec3> normals;    // one per position: the face it ends, if any
  std::vector<uint16_t> indices;     // three per triangle, the provoking corner last
  size_t triangleCount() const { return indices.size() / 3; }
  glm::vec3 corner(size_t triangle, int k) const { return positions[indices[triangle * 3 + k]]; }
};

// Far-away parts a few pixels across look the same with fewer faces and cost a software
// rasteriser a fraction of the vertices and triangles.
enum class MeshDetail { Full, Low };
constexpr int kMeshDetails = 2;

MeshData buildMesh(engine::MeshShape shape, MeshDetail detail = MeshDetail::Full);

}  // namespace qb::render
