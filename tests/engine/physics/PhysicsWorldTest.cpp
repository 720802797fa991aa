#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace qb::engine;

namespace {

struct Hit {
  std::string other, tag;
  std::vector<ContactPoint> points;
  uint64_t frame;
};

// Writes every contact it hears about into a list outside the scene.
class Recorder : public ComponentOf<Recorder> {
 public:
  explicit Recorder(std::vector<Hit>* out) : out_(out) {}
  void onCollisionEnter(const Collision& c) override {
    out_->push_back({c.gameObject->name(), c.gameObject->tag(), c.contacts, Time::frameCount()});
  }

 private:
  std::vector<Hit>* out_;
};

// Flies along +X by movePosition every fixed step, as the game's projectiles do.
class Flyer : public ComponentOf<Flyer> {
 public:
  explicit Flyer(float speed) : speed_(speed) {}
  void fixedUpdate() override {
    auto* rb = getComponent<Rigidbody>();
    rb->movePosition(transform().position() + glm::vec3(speed_, 0, 0) * Time::fixedDeltaTime());
  }

 private:
  float speed_;
};

GameObject& sphere(Engine& e, const std::string& name, glm::vec3 pos, float r, bool kinematic,
                   bool withBody = true) {
  auto& o = e.createObject(name);
  o.transform().setPosition(pos);
  if (withBody) {
    auto& rb = o.addComponent<Rigidbody>();
    rb.isKinematic = kinematic;
    rb.useGravity = false;
  }
  o.addComponent<SphereCollider>().radius = r;
  return o;
}

GameObject& box(Engine& e, const std::string& name, glm::vec3 pos, glm::vec3 size) {
  auto& o = e.createObject(name);
  o.transform().setPosition(pos);
  o.addComponent<BoxCollider>().size = size;
  return o;
}

}  // namespace

// Kinematic against kinematic and against static: each side hears once while they stay
// together, with the other's tag, and again after coming apart and meeting again.
TEST(PhysicsWorld, ContactBeginsOncePerPairOnBothSides) {
  for (bool otherKinematicBody : {true, false}) {
    SCOPED_TRACE(otherKinematicBody ? "kinematic-kinematic" : "kinematic-static");
    Engine e;
    PhysicsWorld::install(e);
    std::vector<Hit> mover, wall;
    auto& m = sphere(e, "mover", {0, 0, 0}, 0.5f, true);
    m.setTag("Bullet");
    m.addComponent<Recorder>(&mover);
    auto& w = otherKinematicBody ? sphere(e, "wall", {3, 0, 0}, 0.5f, true)
                                 : box(e, "wall", {3, 0, 0}, {1, 1, 1});
    w.setTag("AirWall");
    w.addComponent<Recorder>(&wall);

    e.run(0.2);
    EXPECT_TRUE(mover.empty());
    m.transform().setPosition({2.2f, 0, 0});  // overlapping now
    e.run(0.5);
    ASSERT_EQ(mover.size(), 1u);
    ASSERT_EQ(wall.size(), 1u);
    EXPECT_EQ(mover[0].other, "wall");
    EXPECT_EQ(mover[0].tag, "AirWall");
    EXPECT_EQ(wall[0].other, "mover");
    EXPECT_EQ(wall[0].tag, "Bullet");
    ASSERT_FALSE(mover[0].points.empty());
    // Normals point from the other body toward the one that hears.
    EXPECT_LT(mover[0].points[0].normal.x, -0.9f);
    EXPECT_GT(wall[0].points[0].normal.x, 0.9f);
    EXPECT_NEAR(mover[0].points[0].point.x, 2.6f, 0.15f);

    m.transform().setPosition({0, 0, 0});
    e.run(0.1);
    m.transform().setPosition({2.2f, 0, 0});
    e.run(0.1);
    EXPECT_EQ(mover.size(), 2u);
    EXPECT_EQ(wall.size(), 2u);
  }
}

// The world keeps small pools of contact manifolds; a scene with many more touching pairs
// than that must still hear every one of them.
TEST(PhysicsWorld, MorePairsThanThePoolsHoldAllReport) {
  Engine e;
  PhysicsWorld::install(e);
  constexpr int kPairs = 600;
  std::vector<Hit> heard;
  for (int i = 0; i < kPairs; ++i) {
    const glm::vec3 at(static_cast<float>(i % 30) * 4.0f, 0, static_cast<float>(i / 30) * 4.0f);
    sphere(e, "a", at, 0.5f, true).addComponent<Recorder>(&heard);
    sphere(e, "b", at + glm::vec3(0.8f, 0, 0), 0.5f, true);
  }
  e.run(0.2);
  ASSERT_EQ(heard.size(), static_cast<size_t>(kPairs));
  for (const Hit& h : heard) {
    EXPECT_EQ(h.other, "b");
    EXPECT_FALSE(h.points.empty());
  }
}

// A projectile resting against a monster, in either order of joining: the one that joined
// first hears first; the point lies on the surfaces and each normal points at the one hearing.
TEST(PhysicsWorld, SphereAgainstCapsuleReportsFromBothSides) {
  for (bool sphereFirst : {true, false}) {
    SCOPED_TRACE(sphereFirst ? "sphere first" : "capsule first");
    Engine e;
    PhysicsWorld::install(e);
    std::vector<Hit> heard;
    auto makeMonster = [&] {
      auto& o = e.createObject("monster");
      o.transform().setPosition({0, 1, 0});
      o.addComponent<Rigidbody>().isKinematic = true;
      auto& cap = o.addComponent<CapsuleCollider>();
      cap.radius = 0.4f;
      cap.height = 2.0f;
      o.addComponent<Recorder>(&heard);
    };
    if (!sphereFirst) makeMonster();
    auto& shot = sphere(e, "shot", {0.45f, 1.3f, 0}, 0.1f, true);
    shot.addComponent<Recorder>(&heard);
    if (sphereFirst) makeMonster();
    e.run(0.2);
    ASSERT_EQ(heard.size(), 2u);
    const Hit& byShot = heard[sphereFirst ? 0 : 1];
    const Hit& byMonster = heard[sphereFirst ? 1 : 0];
    EXPECT_EQ(byShot.other, "monster");
    EXPECT_EQ(byMonster.other, "shot");
    ASSERT_EQ(byShot.points.size(), 1u);
    EXPECT_NEAR(byShot.points[0].normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(byMonster.points[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(byShot.points[0].point.x, 0.375f, 1e-3f);  // midway between the two surfaces
    EXPECT_NEAR(byShot.points[0].point.y, 1.3f, 1e-4f);
  }
}

// Bodies that keep still for a while settle in the broadphase; moving one again still counts.
TEST(PhysicsWorld, BodyThatRestedAndMovesAgainStillMeets) {
  for (bool staticMoves : {true, false}) {
    SCOPED_TRACE(staticMoves ? "the static one moves" : "the kinematic one moves");
    Engine e;
    PhysicsWorld::install(e);
    std::vector<Hit> heard;
    auto& s = sphere(e, "resting", {0, 0, 0}, 0.5f, true);
    s.addComponent<Recorder>(&heard);
    auto& w = box(e, "wall", {5, 0, 0}, {1, 1, 1});
    e.run(0.5);
    (staticMoves ? w : s)
        .transform()
        .setPosition(staticMoves ? glm::vec3{0.8f, 0, 0} : glm::vec3{4.2f, 0, 0});
    e.run(0.1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].other, "wall");
    // Rays find the moved body where it is now.
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({{staticMoves ? 0.8f : 4.2f, 3, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.gameObject->name(), staticMoves ? "wall" : "resting");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  }
}

// Bodies that drift a hair apart after touching have not come apart: no second report.
TEST(PhysicsWorld, AHairsBreadthApartStillCountsAsTouching) {
  for (bool withBox : {false, true}) {
    SCOPED_TRACE(withBox ? "against a static box" : "against a kinematic capsule");
    Engine e;
    PhysicsWorld::install(e);
    std::vector<Hit> heard;
    auto& m = sphere(e, "mover", {0, 0, 0}, 0.5f, true);
    m.addComponent<Recorder>(&heard);
    if (withBox) {
      box(e, "other", {1.5f, 0, 0}, {1, 1, 1});
    } else {
      auto& o = e.createObject("other");
      o.transform().setPosition({1.5f, 0, 0});
      o.addComponent<Rigidbody>().isKinematic = true;
      o.addComponent<CapsuleCollider>();
    }
    e.run(0.1);
    m.transform().setPosition({0.55f, 0, 0});  // overlapping
    e.run(0.1);
    m.transform().setPosition({0.495f, 0, 0});  // 5 mm apart
    e.run(0.1);
    m.transform().setPosition({0.55f, 0, 0});
    e.run(0.1);
    EXPECT_EQ(heard.size(), 1u);
  }
}

TEST(PhysicsWorld, StaticBodiesNeverMeetAndOneBodyNeverMeetsItself) {
  Engine e;
  PhysicsWorld::install(e);
  std::vector<Hit> a, b, self;
  box(e, "a", {0, 0, 0}, {1, 1, 1}).addComponent<Recorder>(&a);
  box(e, "b", {0.5f, 0, 0}, {1, 1, 1}).addComponent<Recorder>(&b);
  auto& body = sphere(e, "body", {10, 0, 0}, 0.5f, true);
  body.addComponent<Recorder>(&self);
  auto& part = e.createObject("part", &body);
  part.transform().setLocalPosition({0.3f, 0, 0});
  part.addComponent<SphereCollider>();
  e.run(0.2);
  EXPECT_TRUE(a.empty());
  EXPECT_TRUE(b.empty());
  EXPECT_TRUE(self.empty());
}

// Moved colliders without a body (the game's walking monsters) crowd into one another without
// a word, yet a shot through the crowd, one at rest in their way and a ray all find them.
TEST(PhysicsWorld, WalkingStaticCrowdMeetsShotsButNotItself) {
  Engine e;
  PhysicsWorld::install(e);
  std::vector<Hit> crowd, shot, resting;
  std::vector<Transform*> walkers;
  for (int i = 0; i < 12; ++i) {
    auto& o = e.createObject("walker" + std::to_string(i));
    o.transform().setPosition({0.3f * static_cast<float>(i), 0, 0});
    o.addComponent<CapsuleCollider>().radius = 0.4f;
    o.addComponent<Recorder>(&crowd);
    walkers.push_back(&o.transform());
  }
  auto& p = sphere(e, "shot", {2, 0.5f, -5}, 0.05f, true);
  p.addComponent<Recorder>(&shot);
  sphere(e, "rest", {9, 0, 0}, 0.2f, true).addComponent<Recorder>(&resting);
  e.run(0.5);  // the resting body settles in the broadphase
  for (int step = 0; step < 200; ++step) {
    for (Transform* t : walkers) t->setPosition(t->position() + glm::vec3(0.05f, 0, 0));
    if (step == 10) p.getComponent<Rigidbody>()->movePosition({2, 0.5f, 5});
    e.frame(Time::kFixedDeltaTime);
  }
  // Walkers 4, 5 and 6 stood across the shot's line at x = 2 when it flew.
  ASSERT_EQ(shot.size(), 3u);
  for (const Hit& h : shot) EXPECT_EQ(h.other.rfind("walker", 0), 0u) << h.other;
  // Every walker ran over the resting sphere at x = 9 on its way to x >= 10.
  EXPECT_EQ(resting.size(), 12u);
  for (const Hit& h : crowd) EXPECT_TRUE(h.other == "shot" || h.other == "rest") << h.other;
  EXPECT_EQ(crowd.size(), shot.size() + resting.size());
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({{walkers[0]->position().x, 5, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.gameObject->name().rfind("walker", 0), 0u);
}

// 200 units per second is 4 units per step: without a sweep it would jump clean over the wall.
TEST(PhysicsWorld, FastProjectileCannotPassAThinWall) {
  struct Case {
    const char* what;
    bool kinematic, continuous;
  };
  const Case cases[] = {{"kinematic, flagged continuous", true, true},
                        {"kinematic, swept because it is fast", true, false},
                        {"simulated, moved by movePosition", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    PhysicsWorld::install(e);
    std::vector<Hit> shot, wall;
    auto& p = sphere(e, "shot", {0, 0, 0}, 0.05f, c.kinematic);
    p.setTag("Bullet");
    p.getComponent<Rigidbody>()->continuous = c.continuous;
    p.addComponent<Flyer>(200.0f);
    p.addComponent<Recorder>(&shot);
    box(e, "wall", {10.03f, 0, 0}, {0.1f, 4, 4}).addComponent<Recorder>(&wall);
    e.run(1.0);
    EXPECT_GT(p.transform().position().x, 100.0f);  // the game stops its projectiles itself
    ASSERT_EQ(shot.size(), 1u);
    ASSERT_EQ(wall.size(), 1u);
    EXPECT_EQ(wall[0].tag, "Bullet");
    EXPECT_NEAR(shot[0].points[0].point.x, 9.98f, 0.02f);
    EXPECT_LT(shot[0].points[0].normal.x, -0.9f);
    EXPECT_GT(wall[0].points[0].normal.x, 0.9f);
  }
}

// A slow mover steps less than its size, so its contacts come from the resting test alone.
TEST(PhysicsWorld, SweptHitsComeNearestFirst) {
  Engine e;
  PhysicsWorld::install(e);
  std::vector<Hit> shot;
  auto& p = sphere(e, "shot", {0, 0, 0}, 0.05f, true);
  p.addComponent<Recorder>(&shot);
  box(e, "far", {3.0f, 0, 0}, {0.1f, 1, 1});
  box(e, "near", {2.0f, 0, 0}, {0.1f, 1, 1});
  e.frame(0.02);  // the body joins at its start pose
  p.getComponent<Rigidbody>()->movePosition({3.5f, 0, 0});
  e.frame(0.02);
  ASSERT_EQ(shot.size(), 2u);
  EXPECT_EQ(shot[0].other, "near");
  EXPECT_EQ(shot[1].other, "far");
  EXPECT_FLOAT_EQ(p.transform().position().x, 3.5f);
}

TEST(PhysicsWorld, DynamicBodyFallsOntoTheFloorAndReportsOnce) {
  Engine e;
  PhysicsWorld::install(e);
  std::vector<Hit> ball;
  auto& b = sphere(e, "ball", {0, 2, 0}, 0.5f, false);
  b.getComponent<Rigidbody>()->useGravity = true;
  b.addComponent<Recorder>(&ball);
  box(e, "floor", {0, -0.5f, 0}, {20, 1, 20});
  e.run(3.0);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.06f);
  EXPECT_NEAR(b.getComponent<Rigidbody>()->velocity.y, 0.0f, 0.2f);
  ASSERT_EQ(ball.size(), 1u);
  EXPECT_GT(ball[0].points[0].normal.y, 0.9f);
}

// Bodies come and go with their objects: disabled, enabled again, destroyed.
TEST(PhysicsWorld, BodiesFollowTheirObjectsLifetime) {
  Engine e;
  PhysicsWorld& world = PhysicsWorld::install(e);
  auto& target = box(e, "target", {0, 0, 5}, {1, 1, 1});
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  EXPECT_TRUE(Physics::raycast(ray, hit));
  target.setActive(false);
  EXPECT_FALSE(Physics::raycast(ray, hit));
  target.setActive(true);
  EXPECT_TRUE(Physics::raycast(ray, hit));
  target.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(Physics::raycast(ray, hit));
  target.getComponent<BoxCollider>()->setEnabled(true);
  // A static collider follows its transform.
  target.transform().setPosition({0, 0, 8});
  ASSERT_TRUE(Physics::raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
  destroyImmediate(target);
  EXPECT_FALSE(Physics::raycast(ray, hit));
  EXPECT_EQ(world.bodyCount(), 0u);
}

// Colliders that were in the scene before the world was installed are taken in.
TEST(PhysicsWorld, TakesInCollidersThatCameFirst) {
  Engine e;
  box(e, "early", {0, 0, 5}, {1, 1, 1});
  PhysicsWorld& world = PhysicsWorld::install(e);
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_EQ(PhysicsWorld::current(), &world);
}

// A contact handler that destroys the other object at once: no crash, the other hears nothing.
TEST(PhysicsWorld, HandlerMayDestroyTheOtherObject) {
  class Killer : public ComponentOf<Killer> {
   public:
    void onCollisionEnter(const Collision& c) override { destroyImmediate(*c.gameObject); }
  };
  Engine e;
  PhysicsWorld::install(e);
  std::vector<Hit> victim;
  sphere(e, "killer", {0, 0, 0}, 0.5f, true).addComponent<Killer>();
  sphere(e, "victim", {0.5f, 0, 0}, 0.5f, true).addComponent<Recorder>(&victim);
  e.run(0.1);
  EXPECT_TRUE(victim.empty());
  EXPECT_EQ(e.find("victim"), nullptr);
}

// Where the heap puts the world's own records must not change a pile's outcome: a pile comes
// out centimetres apart when its contacts are solved in another order, so anything that
// orders them by address shows here. The second run starts on a heap whose free blocks come
// back in a shuffled order.
TEST(PhysicsWorld, PileSettlesTheSameWhateverTheHeapHandsOut) {
  auto settle = [] {
    Engine e;
    PhysicsWorld::install(e);
    box(e, "floor", {0, -0.5f, 0}, {6, 1, 6});
    for (int x : {-1, 1}) box(e, "wall", {x * 1.6f, 2, 0}, {0.2f, 4, 3});
    for (int z : {-1, 1}) box(e, "wall", {0, 2, z * 1.6f}, {3, 4, 0.2f});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 36; ++i) {
      glm::vec3 at(-1.0f + 0.33f * (i % 6) + 0.01f * (i % 5), 0.6f + 0.3f * (i / 6),
                   -0.9f + 0.35f * (i % 4));
      auto& b = sphere(e, "ball", at, 0.2f, false);
      b.getComponent<Rigidbody>()->useGravity = true;
      balls.push_back(&b);
    }
    e.run(2.0);
    std::vector<float> out;
    for (auto* b : balls)
      for (int k = 0; k < 3; ++k) out.push_back(b->transform().position()[k]);
    return out;
  };
  const auto first = settle();

  std::vector<void*> blocks;
  for (int i = 0; i < 4000; ++i) blocks.push_back(std::malloc(16 + 16 * (i % 24)));
  std::mt19937 shuffle(3);
  std::shuffle(blocks.begin(), blocks.end(), shuffle);
  for (size_t i = 0; i < blocks.size(); i += 2) std::free(blocks[i]);
  const auto second = settle();
  for (size_t i = 1; i < blocks.size(); i += 2) std::free(blocks[i]);
  EXPECT_EQ(second, first);
}
