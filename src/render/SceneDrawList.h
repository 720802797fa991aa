#pragma once
// What one frame of the 3D scene draws, gathered from the live scene without touching GL:
// every enabled MeshRenderer on an object active in the hierarchy, with its world matrix, plus
// the particles of every active particle system, the camera and the sun. The renderer sorts and
// batches it; tests read it directly.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"

namespace qb::engine {
class Camera;
class DirectionalLight;
class Engine;
class ParticleSystem;
class Transform;
}  // namespace qb::engine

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

// What a gathered scene was made of, so that a later frame can tell without walking the scene
// whether its draw lists may come out different. It is conservative: unchanged() is false
// whenever they might differ (the scene's revision moved: an object or component came, went,
// was switched or got a new look; a local pose on the chain of a drawn part was written; the
// sun, the scene's look or the camera's lens changed; a particle is alive), and may be false
// when they would not. The camera's view is not watched: the renderer measures how far it
// moved. Collecting marks the transforms on the drawn chains as watched (Transform::watch).
class SceneWatch {
 public:
  bool unchanged(const engine::Engine& engine) const;
  // The next unchanged() is false until collectScene fills this again.
  void forget() { engine_ = nullptr; }

 private:
  friend void collectScene(const engine::Engine&, SceneDrawList&, SceneWatch*);
  const engine::Engine* engine_ = nullptr;
  uint64_t revision_ = 0, poseWrites_ = 0;
  std::vector<const engine::ParticleSystem*> particles_;
  const engine::DirectionalLight* sun_ = nullptr;
  uint64_t sunStamp_ = 0;
  glm::vec3 sunColor_{0};
  const engine::Camera* camera_ = nullptr;
  glm::mat4 projection_{1};
  engine::RenderSettings settings_;
};

// Fills `out` (cleared first) from the engine's live scene for a drawable of the Screen's size,
// and `watch`, when given, with what the lists were made of.
void collectScene(const engine::Engine& engine, SceneDrawList& out, SceneWatch* watch = nullptr);
// Only the camera's part of the view (its matrices, position and background), for a frame
// whose scene is known not to have changed otherwise.
void collectView(SceneView& view);

}  // namespace qb::render
