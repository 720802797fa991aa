/*
 * Checks transform arithmetic first, then the caching of world values. World values are derived
 * from the local ones up the parent chain and kept between reads, so a change to an ancestor must
 * reach descendants that have already been read. The caching tests therefore read, change and read
 * again, comparing with a freshly built twin chain or with worked positions. The last one repeats
 * this across two threads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

using namespace qb::engine;

namespace {
void expectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldLocalConversions) {
  Engine engine;
  auto& parent = engine.createObject("p");
  parent.transform().setLocalPosition({0, 0, 5});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale(glm::vec3(2));
  auto& child = engine.createObject("c", &parent);
  child.transform().setLocalPosition({0, 0, 1});
  // The parent scales (0,0,1) to (0,0,2), turns it to (2,0,0) and adds (0,0,5).
  expectVec(child.transform().position(), {2, 0, 5});
  expectVec(parent.transform().inverseTransformPoint({2, 0, 5}), {0, 0, 1});
  expectVec(child.transform().forward(), {1, 0, 0});
  // A direction takes the rotation alone; the parent's scale of 2 and its offset leave it
  // unchanged.
  expectVec(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});
  expectVec(parent.transform().inverseTransformDirection({1, 0, 0}), {0, 0, 1});
  expectVec(child.transform().lossyScale(), glm::vec3(2));
  child.transform().setPosition({0, 0, 5});
  expectVec(child.transform().localPosition(), {0, 0, 0});
  child.transform().setEulerAngles({0, 180, 0});
  // World yaw 180 less the parent's 90 leaves 90 as the local yaw.
  expectVec(child.transform().localEulerAngles(), {0, 90, 0});
}

TEST(Transform, LookAtRotateTranslate) {
  Engine engine;
  auto& o = engine.createObject("o");
  o.transform().setPosition({1, 0, 0});
  o.transform().lookAt({1, 0, 10});
  expectVec(o.transform().forward(), {0, 0, 1});
  // Looking straight down runs along the up axis, where up cannot fix the roll, so the forward
  // vector alone is checked.
  o.transform().lookAt({1, -5, 0});
  expectVec(o.transform().forward(), {0, -1, 0});
  o.transform().lookAt({5, 0, 0});
  expectVec(o.transform().forward(), {1, 0, 0});
  expectVec(o.transform().up(), {0, 1, 0});
  o.transform().rotate({0, 90, 0});
  expectVec(o.transform().forward(), {0, 0, -1});
  // The default space is the object's own: forward is now -Z, so 2 along it ends at z -2.
  o.transform().translate({0, 0, 2});
  expectVec(o.transform().position(), {1, 0, -2});
  // World space ignores the rotation and adds the offset as given.
  o.transform().translate({0, 3, 0}, Space::World);
  expectVec(o.transform().position(), {1, 3, -2});
}

namespace {
// The world values of a transform, bit for bit.
struct World {
  glm::vec3 position, scale;
  glm::quat rotation;
  glm::mat4 toWorld, toLocal;
  // Exact comparison with no tolerance, so even a slightly outdated cached value shows up.
  bool operator==(const World&) const = default;
};
// Reading all five values also makes the transform derive and keep them, which the caching test
// counts on.
World worldOf(const Transform& t) {
  return {t.position(), t.lossyScale(), t.rotation(), t.localToWorldMatrix(),
          t.worldToLocalMatrix()};
}
// A new chain with the same local values as `leaf` and its ancestors: nothing derived yet.
const Transform& twinOf(Engine& engine, const Transform& leaf) {
  std::vector<const Transform*> chain;
  // Inserting at the front puts the root first, so each twin's parent exists before the twin is
  // made.
  for (const Transform* t = &leaf; t; t = t->parent()) chain.insert(chain.begin(), t);
  GameObject* parent = nullptr;
  for (const Transform* t : chain) {
    GameObject& o = engine.createObject("twin", parent);
    o.transform().setLocalPosition(t->localPosition());
    // Copies the quaternion and not Euler angles, as a conversion could round and spoil the exact
    // match.
    o.transform().setLocalRotation(t->localRotation());
    o.transform().setLocalScale(t->localScale());
    parent = &o;
  }
  // The chain holds at least the leaf, so parent is not null here and points at the leaf's twin.
  return parent->transform();
}
}  // namespace

// World values are kept between reads: every change up the chain must show in a child read
// before and after it, exactly as a chain that never cached anything derives it.
TEST(Transform, WorldValuesFollowEveryChangeUpTheChain) {
  struct Chain {
    GameObject *top, *mid, *leaf, *other;
  };
  // One entry for each way a world value can go out of date: local edits, world placement,
  // reparenting and replacing the transform.
  const std::vector<std::pair<const char*, std::function<void(Chain&)>>> changes = {
      {"top moved",
       [](Chain& c) {
         c.top->transform().setLocalPosition({4, -1, 2});
       }},
      {"top scaled",
       [](Chain& c) {
         c.top->transform().setLocalScale({1, 3, 0.5f});
       }},
      {"top turned",
       [](Chain& c) {
         c.top->transform().setLocalEulerAngles({10, 20, 30});
       }},
      {"mid rotated",
       [](Chain& c) {
         c.mid->transform().rotate({0, 45, 0});
       }},
      {"mid rotated about an axis",
       [](Chain& c) {
         c.mid->transform().rotate({1, 0, 0}, 30.0f);
       }},
      {"mid placed in the world",
       [](Chain& c) {
         c.mid->transform().setPosition({9, 9, 9});
       }},
      {"leaf looks at",
       [](Chain& c) {
         c.leaf->transform().lookAt({0, 5, -5});
       }},
      {"leaf translated",
       [](Chain& c) {
         c.leaf->transform().translate({1, 2, 3});
       }},
      {"mid moved under another", [](Chain& c) { c.mid->setParent(c.other); }},
      {"mid moved under another in place", [](Chain& c) { c.mid->setParent(c.other, false); }},
      {"mid made a root", [](Chain& c) { c.mid->setParent(nullptr, false); }},
      {"top given a rect transform, then anchored",
       [](Chain& c) {
         // Gives top another kind of transform while mid and leaf already hang below it.
         auto& rect = c.top->useTransform<RectTransform>();
         (void)c.leaf->transform().position();
         // The leaf was read just before, so it has kept values based on the new rect, and this
         // move must replace them too.
         rect.setAnchoredPosition({7, 8});
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // A new engine for each change, so no case inherits another's tree.
    Engine engine;
    Chain c;
    c.top = &engine.createObject("top");
    c.mid = &engine.createObject("mid", c.top);
    c.leaf = &engine.createObject("leaf", c.mid);
    c.other = &engine.createObject("other");
    c.top->transform().setLocalEulerAngles({0, 90, 0});
    c.mid->transform().setLocalPosition({0, 1, 2});
    c.mid->transform().setLocalScale(glm::vec3(2));
    c.leaf->transform().setLocalPosition({1, 0, 0});
    c.other->transform().setLocalPosition({-3, 0, 1});
    c.other->transform().setLocalEulerAngles({0, 0, 45});
    // Has to come before the change: without this read the leaf would have nothing kept that could
    // go stale.
    const World before = worldOf(c.leaf->transform());
    // Shows that the twin matches before the change, so a mismatch afterwards comes from the
    // change.
    EXPECT_EQ(before, worldOf(twinOf(engine, c.leaf->transform())));
    change(c);
    EXPECT_EQ(worldOf(c.leaf->transform()), worldOf(twinOf(engine, c.leaf->transform())));
    // The middle link is checked as well, since it keeps world values of its own.
    EXPECT_EQ(worldOf(c.mid->transform()), worldOf(twinOf(engine, c.mid->transform())));
  }
}

TEST(Transform, InstantiatedCopyDerivesItsOwnWorldValues) {
  Engine engine;
  GameObject& a = engine.createObject("a");
  GameObject& b = engine.createObject("b");
  b.transform().setLocalPosition({0, 0, 10});
  GameObject& child = engine.createObject("child", &a);
  child.transform().setLocalPosition({1, 2, 3});
  (void)child.transform().position();
  // The child has already derived its values under a; the copy must start afresh under b, giving
  // (1,2,3) + (0,0,10).
  GameObject& copy = engine.instantiate(child, &b);
  expectVec(copy.transform().position(), {1, 2, 13});
  // Moves the original to (6,2,3), while the copy, which hangs under b, stays put.
  a.transform().setLocalPosition({5, 0, 0});
  expectVec(child.transform().position(), {6, 2, 3});
  expectVec(copy.transform().position(), {1, 2, 13});
}

// A scene may be built on one thread and played on another: the stamps a child keeps of its
// parent must not be repeated by the other thread's changes.
TEST(Transform, AChainHandedToAnotherThreadStillSeesItsParentMove) {
  Engine engine;
  GameObject& parent = engine.createObject("parent");
  GameObject& child = engine.createObject("child", &parent);
  // A sibling of child, so changing it uses up stamps without altering the pose of parent or
  // child.
  GameObject& scratch = engine.createObject("scratch", &parent);
  child.transform().setLocalPosition({1, 0, 0});
  expectVec(child.transform().position(), {1, 0, 0});
  // The read above made the child keep this stamp; an equal stamp later would tell it that the
  // parent has not moved.
  const uint64_t kept = parent.transform().worldStamp();
  glm::vec3 seen{0};
  std::thread([&] {
    // Bring this thread's stamps up to the one the child keeps of its parent, as a long
    // loading run would.
    for (uint64_t s = 0; s + 1 < kept;) {
      // Each change and read yields a new stamp. The loop ends once s is at least kept - 1: if
      // stamps were counted per thread, the parent's next one would then equal kept and the move
      // would go unnoticed.
      scratch.transform().setLocalScale(glm::vec3(2));
      s = scratch.transform().worldStamp();
    }
    parent.transform().setLocalPosition({0, 5, 0});
    // Written on the other thread and read after join(), so the two threads never touch it at the
    // same time.
    seen = child.transform().position();
  }).join();
  // The parent's new (0,5,0) plus the child's local (1,0,0).
  expectVec(seen, {1, 5, 0});
}
