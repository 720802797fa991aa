#pragma once
// What the renderer draws for an object: one procedural unit mesh with a flat colour material.
// The transform's scale sizes it. Unit shapes, centred on the object's origin:
//   Box      1 x 1 x 1
//   Sphere   diameter 1
//   Capsule  along Y, height 2, radius 0.5 (the physics capsule's default)
//   Cylinder along Y, height 2, radius 0.5
//   Cone     along Y, base radius 0.5 at y = -0.5, tip at y = +0.5
//   Plane    1 x 1 in XZ, facing +Y
// Compound models (monsters, weapons, boats, towers) are objects with child parts.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace qb::engine {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Cone, Plane };
inline constexpr int kMeshShapeCount = static_cast<int>(MeshShape::Plane) + 1;

struct Material {
  glm::vec4 color{1, 1, 1, 1};  // alpha < 1 draws blended
  glm::vec3 emission{0, 0, 0};  // added after lighting
  bool unlit = false;
};

class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshShape s, Material m) : shape_(s), material_(m) {}
  MeshShape shape() const { return shape_; }
  const Material& material() const { return material_; }
  // A new look counts as a change of the scene (Engine::sceneRevision), so a renderer that
  // skips unchanged frames draws it.
  void setShape(MeshShape s) {
    shape_ = s;
    sceneChanged();
  }
  void setMaterial(const Material& m) {
    material_ = m;
    sceneChanged();
  }

 private:
  MeshShape shape_ = MeshShape::Box;
  Material material_;
};

}  // namespace qb::engine
