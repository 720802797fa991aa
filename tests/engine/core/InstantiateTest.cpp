/*
 * Copies templates into a live tree and checks what the copy takes along. A template sits outside
 * the active hierarchy, so its components get no awake(); instantiate builds the children and
 * field values first, and an active copy then runs awake(), where Binder looks up its child. The
 * remaining tests cover plain trees: lookup, sibling order and reparenting.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace qb::engine;

namespace {
// Binds its child by index in awake(), as screens do.
class Binder : public ComponentOf<Binder> {
 public:
  // Filled in awake(), so it stays null on a template.
  Ref<GameObject> bound;
  int awakes = 0;
  int hp = 3;
  Ref<GameObject> other;  // a reference to something outside its own tree
  void awake() override {
    ++awakes;
    // Relies on the children being in place before awake() runs.
    bound = gameObject().child(0);
  }
};
}  // namespace

TEST(Instantiate, CopyBindsItsOwnChildrenAndKeepsOutsideRefs) {
  Engine engine;
  auto& outside = engine.createObject("singleton");
  auto& tpl = engine.createTemplate("Monster");
  auto& head = engine.createObject("head", &tpl);
  head.transform().setLocalPosition({0, 2, 0});
  auto& b = tpl.addComponent<Binder>();
  b.hp = 7;
  // Set before copying, so the copy has to carry this reference over unchanged.
  b.other = outside;
  EXPECT_EQ(b.awakes, 0) << "templates get no hooks";
  EXPECT_FALSE(tpl.activeInHierarchy());

  auto& world = engine.createObject("world");
  auto& copy = engine.instantiate(tpl, &world);
  auto* cb = copy.getComponent<Binder>();
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->awakes, 1);
  EXPECT_EQ(cb->hp, 7);
  // Index 0 was looked up on the copy itself, so it finds the copied head and not the template's.
  EXPECT_EQ(cb->bound.get(), copy.child(0));
  EXPECT_NE(cb->bound.get(), &head);
  EXPECT_EQ(cb->other.get(), &outside);
  EXPECT_EQ(copy.child(0)->transform().localPosition(), glm::vec3(0, 2, 0));
  EXPECT_EQ(copy.parent(), &world);
  // The copy keeps the template's name with no suffix, which lets this path resolve.
  EXPECT_EQ(engine.find("world/Monster/head"), copy.child(0));

  // The template is untouched by the copy's life.
  engine.destroyImmediate(copy);
  EXPECT_EQ(tpl.childCount(), 1u);
  // Still null, because awake() never ran on the template.
  EXPECT_EQ(b.bound.get(), nullptr);
}

TEST(Instantiate, InactiveTemplateRootGivesInactiveCopy) {
  Engine engine;
  auto& tpl = engine.createTemplate("Panel");
  engine.createObject("x", &tpl);
  tpl.addComponent<Binder>();
  // The inactive flag is copied too, so awake() waits for the first activation.
  tpl.setActive(false);
  auto& copy = engine.instantiate(tpl);
  EXPECT_FALSE(copy.activeInHierarchy());
  EXPECT_EQ(copy.getComponent<Binder>()->awakes, 0);
  copy.setActive(true);
  EXPECT_EQ(copy.getComponent<Binder>()->awakes, 1);
}

TEST(Hierarchy, ChildrenByIndexPathAndSiblingOrder) {
  Engine engine;
  auto& root = engine.createObject("Canvas");
  auto& a = engine.createObject("a", &root);
  auto& b = engine.createObject("b", &root);
  auto& up = engine.createObject("up", &b);
  auto& close = engine.createObject("CloseButton", &up);
  EXPECT_EQ(root.child(1), &b);
  EXPECT_EQ(root.child(5), nullptr);
  EXPECT_EQ(b.find("up/CloseButton"), &close);
  EXPECT_EQ(b.find("up/Missing"), nullptr);
  EXPECT_EQ(close.path(), "Canvas/b/up/CloseButton");
  a.setAsLastSibling();
  EXPECT_EQ(root.child(0), &b);
  EXPECT_EQ(a.siblingIndex(), 1);
  close.setParent(&a);
  EXPECT_EQ(up.childCount(), 0u);
  EXPECT_EQ(a.child(0), &close);
}

TEST(Hierarchy, ReparentKeepsWorldPoseOrLocalValues) {
  Engine engine;
  auto& p = engine.createObject("p");
  p.transform().setPosition({10, 0, 0});
  p.transform().setLocalEulerAngles({0, 90, 0});
  auto& c = engine.createObject("c");
  c.transform().setPosition({1, 2, 3});
  // Holding world (1,2,3) under p, at x 10 with yaw 90, makes the local position (-3,2,-9).
  c.setParent(&p, true);
  const glm::vec3 w = c.transform().position();
  EXPECT_NEAR(w.x, 1, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(w.z, 3, 1e-4);
  auto& d = engine.createObject("d");
  d.transform().setLocalPosition({0, 0, 1});
  d.setParent(&p, false);
  EXPECT_EQ(d.transform().localPosition(), glm::vec3(0, 0, 1));
  // Yaw 90 turns +Z toward +X.
  EXPECT_NEAR(d.transform().position().x, 11, 1e-4);
}
