#pragma once
// Procedural low-poly unit meshes, the shapes MeshRenderer.h documents. Triangles are flat
// shaded (each carries its face normal on all three corners) and wound counter-clockwise seen
// from outside in the world's own axes: (b - a) x (c - a) points out of the shape.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/MeshRenderer.h"

namespace qb::render {

struct MeshData {
  std::vector<glm::vec3> positions;  // three per triangle
  std::vector<glm::vec3> normals;    // one per corner
  size_t triangleCount() const { return positions.size() / 3; }
};

MeshData buildMesh(engine::MeshShape shape);

}  // namespace qb::render
