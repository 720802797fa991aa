#pragma once
// What one frame of the 3D scene draws, gathered from the live scene without touching GL:
// every enabled MeshRenderer on an object active in the hierarchy, with its world matrix, plus
// the particles of every active particle system, the camera and the sun. The renderer sorts and
// batches it; tests read it directly.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/MeshRenderer.h"

namespace qb::engine {
class Engine;
}

namespace qb::render {

struct MeshDraw {
  engine::MeshShape shape;
  glm::mat4 model;
  engine::Material material;
};

// A camera-facing particle, drawn additively (bright where they overlap).
struct Billboard {
  glm::vec3 position{0};
  float size = 0.2f;
  glm::vec4 color{1, 1, 1, 1};
};

struct SceneView {
  bool hasCamera = false;
  glm::mat4 view{1}, projection{1};
  glm::vec3 cameraPosition{0};
  glm::vec4 background{0.5f, 0.7f, 0.9f, 1};
  glm::vec3 toSun{0.3f, 0.8f, 0.2f};  // unit, towards the light
  glm::vec3 sunColor{0};
};

struct SceneDrawList {
  SceneView view;
  std::vector<MeshDraw> meshes;
  std::vector<Billboard> billboards;  // every live particle of every active ParticleSystem
};

// Fills `out` (cleared first) from the engine's live scene for a drawable of the Screen's size.
void collectScene(const engine::Engine& engine, SceneDrawList& out);

}  // namespace qb::render
