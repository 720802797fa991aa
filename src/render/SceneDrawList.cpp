/*
 * Flattens the engine's live object tree into mesh and billboard lists plus a view, and keeps a
 * fingerprint that lets a later frame skip the walk. collectScene runs one Walker over the roots,
 * derives the sun's part of the view from the light it found, and leaves the camera's part to
 * collectView. Given a watch, it also stores the revision, counters, pointers and values behind
 * that result. SceneWatch::unchanged compares these with the engine's present state.
 */
#include "render/SceneDrawList.h"

#include <cstring>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"

namespace qb::render {
namespace {
using engine::GameObject;

// Compares bytes, so padding with stray contents could make equal settings look different; the
// assert stops the build if the struct's size moves away from 14 floats. 0.0 and -0.0 count as
// different here, which costs only another walk.
bool sameSettings(const engine::RenderSettings& a, const engine::RenderSettings& b) {
  static_assert(sizeof(engine::RenderSettings) == 14 * sizeof(float), "plain floats, no padding");
  return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Walker {
  SceneDrawList& out;
  std::vector<const engine::ParticleSystem*>& emitters;
  const engine::DirectionalLight* sun = nullptr;

  // World matrices come from the transforms, which keep them between frames. Returns whether
  // the object or one below it draws something; those objects' transforms are watched.
  bool walk(const GameObject& obj) {
    // Leaving before the children are visited drops the whole subtree.
    if (!obj.activeInHierarchy()) return false;
    bool draws = false;
    for (auto& c : obj.components()) {
      if (!c->enabled()) continue;
      if (auto* mr = dynamic_cast<const engine::MeshRenderer*>(c.get())) {
        out.meshes.push_back({mr->shape(), obj.transform().localToWorldMatrix(), mr->material()});
        draws = true;
      } else if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(c.get())) {
        for (const engine::Particle& p : ps->particles())
          out.billboards.push_back({ps->worldPosition(p), p.size, p.color});
        // Recorded even while it has no particles, so that unchanged() notices when it starts to
        // emit.
        emitters.push_back(ps);
        draws = true;
      } else if (!sun) {
        // The first enabled light wins, in depth-first order with an object's own components
        // before its children; later ones are not looked at.
        sun = dynamic_cast<const engine::DirectionalLight*>(c.get());
      }
    }
    // The walk must run for each child even once draws is true; a short-circuiting || would lose
    // the siblings' meshes.
    for (auto& ch : obj.children()) draws |= walk(*ch);
    if (draws) obj.transform().watch();
    return draws;
  }
};
}  // namespace

void collectView(SceneView& view) {
  // A default view supplies the values used when there is no main camera. Only the camera's fields
  // are reset, so toSun and sunColor survive a call on a view kept from an earlier frame.
  const SceneView none;
  view.hasCamera = false;
  view.view = none.view;
  view.projection = none.projection;
  view.cameraPosition = none.cameraPosition;
  view.background = none.background;
  if (auto* cam = engine::Camera::main()) {
    view.hasCamera = true;
    view.view = cam->viewMatrix();
    view.projection = cam->projectionMatrix();
    view.cameraPosition = cam->transform().position();
    view.background = cam->backgroundColor;
  }
}

void collectScene(const engine::Engine& engine, SceneDrawList& out, SceneWatch* watch) {
  out.meshes.clear();
  out.billboards.clear();
  out.view = SceneView{};
  std::vector<const engine::ParticleSystem*> emitters;
  Walker w{out, emitters};
  for (auto& root : engine.roots()) w.walk(*root);
  if (w.sun) {
    out.view.toSun = -glm::normalize(w.sun->transform().forward());
    out.view.sunColor = w.sun->color * w.sun->intensity;
  }
  collectView(out.view);
  if (!watch) return;
  SceneWatch& sw = *watch;
  sw.engine_ = &engine;
  sw.revision_ = engine.sceneRevision();
  sw.poseWrites_ = engine::Transform::watchedWrites();
  sw.particles_ = std::move(emitters);
  sw.sun_ = w.sun;
  sw.sunStamp_ = w.sun ? w.sun->transform().worldStamp() : 0;
  sw.sunColor_ = out.view.sunColor;
  sw.camera_ = engine::Camera::main();
  sw.projection_ = out.view.projection;
  sw.settings_ = engine::RenderSettings::current();
}

bool SceneWatch::unchanged(const engine::Engine& engine) const {
  // Nothing came or went since the walk, so every pointer kept here is still alive.
  if (engine_ != &engine || engine.sceneRevision() != revision_) return false;
  if (engine::Transform::watchedWrites() != poseWrites_) return false;
  if (engine::Camera::main() != camera_) return false;
  if (camera_ && camera_->projectionMatrix() != projection_) return false;
  if (!sameSettings(engine::RenderSettings::current(), settings_)) return false;
  // Compares the product, as the view stores it: halving the colour while doubling the intensity
  // counts as no change.
  if (sun_ &&
      (sun_->transform().worldStamp() != sunStamp_ || sun_->color * sun_->intensity != sunColor_))
    return false;
  for (const engine::ParticleSystem* ps : particles_)
    if (!ps->particles().empty()) return false;
  return true;
}

}  // namespace qb::render
