/*
 * Builds small object trees in a local Engine and checks lookup by index and path, sibling order,
 * and what reparenting does to a pose.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace qb::engine;

TEST(GameObject, ChildrenByIndexPathAndSiblingOrder) {
  Engine engine;
  auto& root = engine.createObject("Canvas");
  auto& a = engine.createObject("a", &root);
  auto& b = engine.createObject("b", &root);
  auto& up = engine.createObject("up", &b);
  auto& close = engine.createObject("CloseButton", &up);
  EXPECT_EQ(root.child(1), &b);
  // An index past the last child gives null, as does a path with no match.
  EXPECT_EQ(root.child(5), nullptr);
  EXPECT_EQ(b.find("up/CloseButton"), &close);
  EXPECT_EQ(b.find("up/Missing"), nullptr);
  EXPECT_EQ(close.path(), "Canvas/b/up/CloseButton");
  // Moving a behind b slides b down to index 0 and leaves a at index 1.
  a.setAsLastSibling();
  EXPECT_EQ(root.child(0), &b);
  EXPECT_EQ(a.siblingIndex(), 1);
  close.setParent(&a);
  EXPECT_EQ(up.childCount(), 0u);
  EXPECT_EQ(a.child(0), &close);
}

TEST(GameObject, ReparentKeepsWorldPoseOrLocalValues) {
  Engine engine;
  auto& p = engine.createObject("p");
  p.transform().setPosition({10, 0, 0});
  p.transform().setLocalEulerAngles({0, 90, 0});
  auto& c = engine.createObject("c");
  c.transform().setPosition({1, 2, 3});
  c.setParent(&p, true);
  const glm::vec3 w = c.transform().position();
  EXPECT_NEAR(w.x, 1, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(w.z, 3, 1e-4);
  auto& d = engine.createObject("d");
  d.transform().setLocalPosition({0, 0, 1});
  // With false the local (0,0,1) stays and is read in p's frame: turned to (1,0,0), then offset by
  // 10, giving x 11.
  d.setParent(&p, false);
  EXPECT_EQ(d.transform().localPosition(), glm::vec3(0, 0, 1));
  // Yaw 90 turns +Z toward +X.
  EXPECT_NEAR(d.transform().position().x, 11, 1e-4);
}
