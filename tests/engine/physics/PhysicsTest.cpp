/*
 * Casts rays and taps into small scenes of box colliders and checks which object answers, and at
 * what distance. The tests query through the static Physics calls without running a frame after
 * building or changing a scene, so a move, a new scale or a trigger flag has to count at the very
 * next query. Expected distances rest on the default box being one unit wide.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace qb::engine;

namespace {
// Counts into an int held by the test, which must stay valid as long as taps can arrive.
class TapCounter : public ComponentOf<TapCounter> {
 public:
  explicit TapCounter(int* n) : n_(n) {}
  void onTap() override { ++*n_; }

 private:
  int* n_;
};

// The box gets no Rigidbody, and an empty tag leaves the object's default tag in place.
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
  // The centre at z = 6 less half the box's width gives 5.5, and the normal faces back along the
  // ray.
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3);
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3);
  e.find("near")->getComponent<BoxCollider>()->isTrigger = true;
  // The false leaves triggers out, so "near", a trigger by now, is passed and "far" answers.
  RaycastFilter solidOnly{{"Bullet"}, false};
  ASSERT_TRUE(Physics::raycast(ray, hit, 100.f, solidOnly));
  EXPECT_EQ(hit.gameObject->name(), "far");
  // The closest face is the bullet's at 2.5, beyond the 2.0 limit.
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
  holder.transform().setLocalPosition({0, 0, 2});
  ASSERT_TRUE(Physics::raycast(ray, hit));
  // 2 from the holder plus 6 from the target, less 0.5.
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
  arm.transform().setLocalScale(glm::vec3(2));  // the box now 2 wide, 12 along the ray away
  ASSERT_TRUE(Physics::raycast(ray, hit));
  // The centre is at 2 + 2 * 6 = 14 and the half width is now 1, hence 13.
  EXPECT_NEAR(hit.distance, 13.0f, 1e-3);
  col.center = {0, 0, -1};  // two units nearer once scaled
  ASSERT_TRUE(Physics::raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 11.0f, 1e-3);
  arm.transform().setLocalEulerAngles({0, 90, 0});  // swung off the ray
  EXPECT_FALSE(Physics::raycast(ray, hit));
}

TEST(Physics, RaycastWithoutAWorldHitsNothing) {
  Engine e;
  box(e, "b", {0, 0, 3});
  RaycastHit hit;
  // Also fails if a world from an earlier test is still reachable.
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
  for (int i = 0; i < 3; ++i) box(e, names[i], where[i]).addComponent<TapCounter>(&taps[i]);

  for (int i = 0; i < 3; ++i) {
    // Projects the box's centre to a pixel and casts back through it, so none of the boxes may
    // hide another from this camera.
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
  // Only the counter is switched off; the collider stays, so the tap is still taken but the count
  // remains 1.
  e.find("b1")->getComponent<TapCounter>()->setEnabled(false);
  const glm::vec3 s = cam.worldToScreenPoint(where[1]);
  EXPECT_TRUE(Physics::tap({s.x, s.y}));  // taken by the collider, nobody listening
  EXPECT_EQ(taps[1], 1);
}

TEST(Physics, TapWithoutACameraIsNotTaken) {
  Engine e;
  PhysicsWorld::install(e);
  box(e, "b", {0, 0, 3});
  // The box and the world are there, but without a camera the pointer gives no ray.
  EXPECT_FALSE(Physics::tap({640, 360}));
}
