/*
 * Exercises the ray and tap queries of Physics against small scenes, each in an Engine of its own.
 * The queries take neither an engine nor a world, so a test first installs a PhysicsWorld and then
 * just asks; two tests leave out the world or the camera to pin down the answer then. No frame is
 * run between building or changing a scene and querying it, so a query has to see the scene as it
 * stands at the call. Expected distances run to the surface that is met, not to the object's
 * centre.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace qb::engine;

namespace {
// Counts taps in an int owned by the test, which must outlive any tap that can still arrive.
class TapCounter : public ComponentOf<TapCounter> {
 public:
  explicit TapCounter(int* n) : n_(n) {}
  void onTap() override { ++*n_; }

 private:
  int* n_;
};

// The collider keeps its default size, a cube of side 1, which the distances below rely on:
// centred at z = 6, its near face is at 5.5. An empty tag leaves the object's tag untouched.
GameObject& box(Engine& e, const std::string& name, glm::vec3 pos, const std::string& tag = "") {
  auto& o = e.createObject(name);
  o.transform().setPosition(pos);
  o.addComponent<BoxCollider>();
  if (!tag.empty()) o.setTag(tag);
  return o;
}
}  // namespace

TEST(Physics, RaycastFindsTheNearestAndLooksThroughIgnoredTags) {
  Engine e;
  PhysicsWorld::install(e);
  box(e, "bullet", {0, 0, 3}, "Bullet");
  box(e, "near", {0, 0, 6});
  box(e, "far", {0, 0, 9});
  box(e, "aside", {5, 0, 4});
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(ray, hit));
  EXPECT_EQ(hit.gameObject->name(), "bullet");
  ASSERT_TRUE(Physics::raycast(ray, hit, 100.f, {{"Bullet"}}));
  EXPECT_EQ(hit.gameObject->name(), "near");
  EXPECT_EQ(hit.collider.get(), e.find("near")->getComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3);
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3);
  // The trigger flag is set after earlier casts and must count on the next one. With the filter's
  // second field false, triggers are passed over as well as the tag, so only "far" is left on the
  // ray.
  e.find("near")->getComponent<BoxCollider>()->isTrigger = true;
  RaycastFilter solidOnly{{"Bullet"}, false};
  ASSERT_TRUE(Physics::raycast(ray, hit, 100.f, solidOnly));
  EXPECT_EQ(hit.gameObject->name(), "far");
  // The nearest face on the ray is the bullet's at 2.5, already beyond this reach.
  EXPECT_FALSE(Physics::raycast(ray, hit, 2.0f));
  EXPECT_FALSE(Physics::raycast({{0, 0, 0}, {0, 1, 0}}, hit));
}

// Poses of colliders that stood still are kept between steps: a collider moved by an ancestor,
// turned, scaled or given a new centre must be hit where it stands now.
TEST(Physics, RaycastSeesEveryWayAStillColliderIsMoved) {
  Engine e;
  PhysicsWorld::install(e);
  auto& holder = e.createObject("holder");
  auto& arm = e.createObject("arm", &holder);
  auto& target = e.createObject("target", &arm);
  target.transform().setLocalPosition({0, 0, 6});
  auto& col = target.addComponent<BoxCollider>();
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3);
  // Only the grandparent moves: the centre goes to 2 + 6 = 8 and the near face to 7.5.
  holder.transform().setLocalPosition({0, 0, 2});
  ASSERT_TRUE(Physics::raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
  arm.transform().setLocalScale(glm::vec3(2));  // the box now 2 wide, 12 along the ray away
  ASSERT_TRUE(Physics::raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 13.0f, 1e-3);
  col.center = {0, 0, -1};  // two units nearer once scaled
  ASSERT_TRUE(Physics::raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 11.0f, 1e-3);
  arm.transform().setLocalEulerAngles({0, 90, 0});  // swung off the ray
  EXPECT_FALSE(Physics::raycast(ray, hit));
}

// The box lies straight on the ray, so only the absent world accounts for the miss.
TEST(Physics, RaycastWithoutAWorldHitsNothing) {
  Engine e;
  box(e, "b", {0, 0, 3});
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({{0, 0, 0}, {0, 0, 1}}, hit));
}

// A ray through the pixel where an object appears hits that object, and the tap goes to it.
TEST(Physics, TapGoesToTheObjectUnderThePointer) {
  Engine e;
  Screen::setSize(1280, 720);
  PhysicsWorld::install(e);
  auto& camObj = e.createObject("cam");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<Camera>();
  camObj.transform().setPosition({0, 8, -12});
  camObj.transform().lookAt({0, 0, 0});

  const char* names[3] = {"b0", "b1", "b2"};
  int taps[3] = {0, 0, 0};
  const glm::vec3 where[3] = {{-4, 0, 0}, {0, 0, 2}, {4, 1, -1}};
  // One counter per box, so a tap delivered to the wrong box shows up in the counts.
  for (int i = 0; i < 3; ++i) box(e, names[i], where[i]).addComponent<TapCounter>(&taps[i]);

  for (int i = 0; i < 3; ++i) {
    const glm::vec3 s = cam.worldToScreenPoint(where[i]);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(cam.screenPointToRay({s.x, s.y}), hit));
    EXPECT_EQ(hit.gameObject->name(), names[i]);
    EXPECT_TRUE(Physics::tap({s.x, s.y}));
  }
  EXPECT_EQ(taps[0], 1);
  EXPECT_EQ(taps[1], 1);
  EXPECT_EQ(taps[2], 1);
  EXPECT_FALSE(Physics::tap({640, 710}));  // sky
  e.find("b1")->getComponent<TapCounter>()->setEnabled(false);
  const glm::vec3 s = cam.worldToScreenPoint(where[1]);
  EXPECT_TRUE(Physics::tap({s.x, s.y}));  // taken by the collider, nobody listening
  EXPECT_EQ(taps[1], 1);
}

// A pixel becomes a ray only through a camera, so the tap is refused although a world and a
// collider exist.
TEST(Physics, TapWithoutACameraIsNotTaken) {
  Engine e;
  PhysicsWorld::install(e);
  box(e, "b", {0, 0, 3});
  EXPECT_FALSE(Physics::tap({640, 360}));
}

// Aims as a fight takes them, from the camera over the cove down to the crowd: each ray meets
// the object and distance that Bullet's general ray test gave for it (recorded; its convex
// cast is only near the true surface, within a few hundredths).
TEST(Physics, AimRaysMeetWhatTheGeneralRayTestMet) {
  Engine e;
  PhysicsWorld::install(e);
  auto& ground = e.createObject("ground");
  // Half the thickness below zero puts the top face at y = 0, where the monsters stand.
  ground.transform().setPosition({0, -0.5f, 40});
  ground.addComponent<BoxCollider>().size = {60, 1, 200};
  auto monster = [&](const char* name, glm::vec3 at, float scale, glm::vec3 turn) {
    auto& o = e.createObject(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(glm::vec3(scale));
    o.transform().setLocalEulerAngles(turn);
    auto& cap = o.addComponent<CapsuleCollider>();
    cap.radius = 0.5f;
    cap.height = 1.9f;
    // Half the height up, so the object's origin is at the feet and scale and turn act about that
    // point. "big" thus reaches 1.3 * 1.9 = 2.47 high.
    cap.center = {0, 0.95f, 0};
  };
  monster("walker", {0, 0, 20}, 1, {0, 0, 0});
  monster("big", {3, 0, 26}, 1.3f, {0, 40, 0});
  monster("fallen", {-3, 0, 24}, 1, {0, 0, 70});
  auto& orb = e.createObject("orb");
  orb.transform().setPosition({6, 1.5f, 30});
  orb.addComponent<SphereCollider>().radius = 1.2f;
  auto& crate = box(e, "crate", {-6, 0.5f, 32});
  crate.transform().setLocalEulerAngles({0, 35, 10});
  crate.transform().setLocalScale({2, 1, 1.5f});
  auto& shot = e.createObject("shot");
  shot.setTag("Bullet");
  // Lies in the way of the aim at {0, 6.2, 6}, which passes within 0.2 of its centre, inside the
  // 0.3 radius. That ray reaches the ground only because the filter skips the tag.
  shot.transform().setPosition({0, 6, 6});
  shot.addComponent<SphereCollider>().radius = 0.3f;

  const glm::vec3 eye{0, 12, -14};
  struct Aim {
    glm::vec3 at;  // where the crosshair points
    // Null when the ray must meet nothing; the distance is then not read.
    const char* hits;
    float distance;
  };
  // Several aims come in pairs either side of an edge: at x = 0.45 the ray still meets the walker,
  // whose radius is 0.5, and at 0.6 it goes by to the ground.
  const Aim aims[] = {
      {{0, 1, 20}, "walker", 35.2049f},        {{0, 0.2f, 20.4f}, "walker", 35.4159f},
      {{0.45f, 1.5f, 20}, "walker", 35.4156f}, {{0.6f, 1.5f, 20}, "ground", 40.6736f},
      {{3, 1, 26}, "big", 40.9191f},           {{3.6f, 2.3f, 26}, "ground", 51.1131f},
      {{-3, 0.5f, 24}, "ground", 41.5462f},    {{-4.5f, 0.4f, 24}, "fallen", 39.4814f},
      {{6, 1.5f, 30}, "orb", 44.4317f},        {{7.1f, 1.5f, 30}, "orb", 45.1093f},
      {{-6, 0.5f, 32}, "crate", 46.7444f},     {{-7.8f, 0.3f, 32.5f}, "ground", 49.8252f},
      {{0, 0, 60}, "ground", 74.9665f},        {{20, 0, 10}, "ground", 33.4664f},
      {{0, 6.2f, 6}, "ground", 43.0841f},      {{0, 30, 200}, nullptr, 0.0000f},
  };
  for (const Aim& aim : aims) {
    // Unit length, so that the direction times the hit distance leads from the eye to the hit
    // point, as the last check expects.
    const Ray ray{eye, glm::normalize(aim.at - eye)};
    RaycastHit hit;
    SCOPED_TRACE(testing::Message() << aim.at.x << ", " << aim.at.y << ", " << aim.at.z);
    if (!aim.hits) {
      // The reach of 300 is far beyond the longest recorded distance, about 75, so a miss here
      // cannot come from the range limit.
      EXPECT_FALSE(Physics::raycast(ray, hit, 300.0f, {{"Bullet"}}));
      continue;
    }
    ASSERT_TRUE(Physics::raycast(ray, hit, 300.0f, {{"Bullet"}}));
    EXPECT_EQ(hit.gameObject->name(), aim.hits);
    EXPECT_NEAR(hit.distance, aim.distance, 0.01f);
    // Point and distance must describe the same spot, which the recorded distance alone would not
    // show.
    EXPECT_NEAR(glm::distance(hit.point, eye + ray.direction * hit.distance), 0.0f, 1e-3f);
  }
}
