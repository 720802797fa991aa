/*
 * Tests what collectScene gathers from an engine scene, and whether the watch it fills can tell
 * later that the gathered lists still hold. Each test builds a fresh Scene, whose constructor
 * places the objects, runs one frame and collects once. The tests then read the list, or alter the
 * scene and ask the watch about it without collecting again. RenderSettings is the one piece of
 * state that outlives a Scene, so the test that alters it also restores it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "render/SceneDrawList.h"

namespace qb::render {
namespace {
using namespace qb::engine;

// A sun, a camera, a group with a drawn part two levels down, a second part, an idle emitter
// and an interface object that draws nothing.
struct Scene {
  // Must stay the first member: members initialise in declaration order, and the references below
  // are bound to objects this engine creates.
  Engine engine;
  GameObject& sun = engine.createObject("Sun");
  GameObject& group = engine.createObject("group");
  GameObject& arm = engine.createObject("arm", &group);
  GameObject& part = engine.createObject("part", &arm);
  GameObject& other = engine.createObject("other");
  GameObject& emitter = engine.createObject("fx");
  GameObject& label = engine.createObject("label");
  GameObject& cam = engine.createObject("Main Camera");
  MeshRenderer* partMesh = nullptr;
  DirectionalLight* light = nullptr;
  ParticleSystem* fx = nullptr;
  Camera* camera = nullptr;
  SceneDrawList list;
  SceneWatch watch;

  Scene() {
    light = &sun.addComponent<DirectionalLight>();
    group.transform().setLocalPosition({1, 0, 0});
    arm.transform().setLocalEulerAngles({0, 30, 0});
    part.transform().setLocalPosition({0, 2, 0});
    part.transform().setLocalScale(glm::vec3(0.5f));
    partMesh = &part.addComponent<MeshRenderer>(MeshShape::Box, Material{});
    other.addComponent<MeshRenderer>(MeshShape::Sphere, Material{});
    fx = &emitter.addComponent<ParticleSystem>();
    // With no automatic start and a zero rate, the only particle that can appear is one a test
    // emits itself.
    fx->playOnAwake = false;
    fx->rateOverTime = 0;
    cam.setTag("MainCamera");
    camera = &cam.addComponent<Camera>();
    // The frame runs before collecting, so the watch records a scene that has already been through
    // an update.
    engine.frame(0.02);
    collectScene(engine, list, &watch);
  }
};

TEST(SceneDrawList, PartsCarryTheirWorldMatrixThroughTheWholeChain) {
  Scene s;
  ASSERT_EQ(s.list.meshes.size(), 2u);
  // Parent matrices go on the left, so a point is taken through part, then arm, then group. The
  // part's origin is lifted to (0, 2, 0), unmoved by the arm's turn about y, then shifted to (1,
  // 2, 0).
  const glm::mat4 expected = s.group.transform().localMatrix() * s.arm.transform().localMatrix() *
                             s.part.transform().localMatrix();
  // Index 0 is the part because its root, group, was created before other; the list follows the
  // order of the hierarchy.
  const glm::mat4& got = s.list.meshes[0].model;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], expected[c][r], 1e-5f) << c << "," << r;
}

TEST(SceneDrawList, WatchStaysQuietWhileNothingDrawnMoves) {
  Scene s;
  EXPECT_TRUE(s.watch.unchanged(s.engine));
  s.engine.frame(0.02);
  s.label.transform().setLocalPosition({5, 5, 0});  // draws nothing
  s.cam.transform().setLocalPosition({0, 0, -3});   // the view is measured, not watched
  EXPECT_TRUE(s.watch.unchanged(s.engine));
  // Nothing drawn has changed here, so the false answer below comes from forget alone.
  s.watch.forget();
  EXPECT_FALSE(s.watch.unchanged(s.engine));
}

// Every change that can make the lists draw differently is seen without a walk.
TEST(SceneDrawList, WatchSeesEveryChangeThatCouldDrawDifferently) {
  const std::pair<const char*, std::function<void(Scene&)>> cases[] = {
      {"a pose up the chain",
       [](Scene& s) {
         s.group.transform().setLocalPosition({1, 1, 0});
       }},
      {"the part's own turn",
       [](Scene& s) {
         s.part.transform().setLocalEulerAngles({10, 0, 0});
       }},
      {"the part's scale", [](Scene& s) { s.part.transform().setLocalScale(glm::vec3(2)); }},
      {"its colour", [](Scene& s) { s.partMesh->setMaterial(Material{glm::vec4(0.5f, 1, 1, 1)}); }},
      {"its shape", [](Scene& s) { s.partMesh->setShape(MeshShape::Cone); }},
      {"the renderer switched off", [](Scene& s) { s.partMesh->setEnabled(false); }},
      {"a branch switched off", [](Scene& s) { s.arm.setActive(false); }},
      {"a new part",
       [](Scene& s) {
         s.engine.createObject("new").addComponent<MeshRenderer>(MeshShape::Box, Material{});
       }},
      {"a part destroyed", [](Scene& s) { s.engine.destroyImmediate(s.other); }},
      {"a part moved to another parent", [](Scene& s) { s.part.setParent(&s.other); }},
      {"the parts' order", [](Scene& s) { s.other.setAsFirstSibling(); }},
      {"the sun's strength", [](Scene& s) { s.light->intensity = 0.5f; }},
      {"the sun's direction",
       [](Scene& s) {
         s.sun.transform().setEulerAngles({40, 0, 0});
       }},
      {"the fog", [](Scene&) { RenderSettings::current().fogEnd = 100; }},
      {"the camera's lens", [](Scene& s) { s.camera->fieldOfView = 40; }},
      {"another camera",
       [](Scene& s) {
         // Shares the first camera's tag, so which camera counts as the main one is in question
         // although the old one is untouched.
         GameObject& c = s.engine.createObject("cam2");
         c.setTag("MainCamera");
         c.addComponent<Camera>();
       }},
      {"a live particle", [](Scene& s) { s.fx->emit(1); }},
  };
  for (const auto& [what, change] : cases) {
    Scene s;
    // Proves the watch was quiet before the change, so the false result afterwards can only come
    // from that change.
    ASSERT_TRUE(s.watch.unchanged(s.engine)) << what;
    change(s);
    EXPECT_FALSE(s.watch.unchanged(s.engine)) << what;
    // The settings are global, so the fog case's value would otherwise carry over into the next
    // Scene and into later tests.
    RenderSettings::current() = RenderSettings{};
  }
}

}  // namespace
}  // namespace qb::render
