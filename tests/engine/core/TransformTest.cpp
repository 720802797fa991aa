#include <gtest/gtest.h>

#include "engine/core/Engine.h"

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
  expectVec(child.transform().position(), {2, 0, 5});
  expectVec(parent.transform().inverseTransformPoint({2, 0, 5}), {0, 0, 1});
  expectVec(child.transform().forward(), {1, 0, 0});
  expectVec(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});
  expectVec(parent.transform().inverseTransformDirection({1, 0, 0}), {0, 0, 1});
  expectVec(child.transform().lossyScale(), glm::vec3(2));
  child.transform().setPosition({0, 0, 5});
  expectVec(child.transform().localPosition(), {0, 0, 0});
  child.transform().setEulerAngles({0, 180, 0});
  expectVec(child.transform().localEulerAngles(), {0, 90, 0});
}

TEST(Transform, LookAtRotateTranslate) {
  Engine engine;
  auto& o = engine.createObject("o");
  o.transform().setPosition({1, 0, 0});
  o.transform().lookAt({1, 0, 10});
  expectVec(o.transform().forward(), {0, 0, 1});
  o.transform().lookAt({1, -5, 0});
  expectVec(o.transform().forward(), {0, -1, 0});
  o.transform().lookAt({5, 0, 0});
  expectVec(o.transform().forward(), {1, 0, 0});
  expectVec(o.transform().up(), {0, 1, 0});
  o.transform().rotate({0, 90, 0});
  expectVec(o.transform().forward(), {0, 0, -1});
  o.transform().translate({0, 0, 2});
  expectVec(o.transform().position(), {1, 0, -2});
  o.transform().translate({0, 3, 0}, Space::World);
  expectVec(o.transform().position(), {1, 3, -2});
}
