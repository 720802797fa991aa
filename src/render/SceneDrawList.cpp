/*
 * Flattens the object tree into plain draw lists, so drawing needs no further walk of the scene.
 * collectScene resets the output and runs a Walker depth first from each root; the Walker carries
 * the accumulated world matrix down, appends to the lists and remembers a sun. Sun and camera
 * values are filled in after the walk.
 */
#include "render/SceneDrawList.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"

namespace qb::render {
namespace {
using engine::GameObject;

struct Walker {
  SceneDrawList& out;
  const engine::DirectionalLight* sun = nullptr;

  void walk(const GameObject& obj, const glm::mat4& parent) {
    if (!obj.activeInHierarchy()) return;
    const glm::mat4 world = parent * obj.transform().localMatrix();
    for (auto& c : obj.components()) {
      if (!c->enabled()) continue;
      if (auto* mr = dynamic_cast<const engine::MeshRenderer*>(c.get())) {
        out.meshes.push_back({mr->shape, world, mr->material});
      } else if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(c.get())) {
        for (const engine::Particle& p : ps->particles())
          out.billboards.push_back({ps->worldPosition(p), p.size, p.color});
      } else if (!sun) {
        // The cast stays null while other component types go by, so the first enabled directional
        // light in walk order wins.
        sun = dynamic_cast<const engine::DirectionalLight*>(c.get());
      }
    }
    for (auto& ch : obj.children()) walk(*ch, world);
  }
};
}  // namespace

void collectScene(const engine::Engine& engine, SceneDrawList& out) {
  out.meshes.clear();
  out.billboards.clear();
  out.view = SceneView{};
  Walker w{out};
  for (auto& root : engine.roots()) w.walk(*root, glm::mat4(1));
  if (w.sun) {
    // Light travels along the object's forward axis, so the direction to the sun is its negation.
    out.view.toSun = -glm::normalize(w.sun->transform().forward());
    out.view.sunColor = w.sun->color * w.sun->intensity;
  }
  if (auto* cam = engine::Camera::main()) {
    out.view.hasCamera = true;
    out.view.view = cam->viewMatrix();
    out.view.projection = cam->projectionMatrix();
    out.view.cameraPosition = cam->transform().position();
    out.view.background = cam->backgroundColor;
  }
}

}  // namespace qb::render
