#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/scene/Camera.h"

using namespace qb::engine;

TEST(Camera, ScreenRaysAndProjectionAgree) {
  Engine engine;
  Screen::setSize(1280, 720);
  auto& obj = engine.createObject("cam");
  obj.setTag("MainCamera");
  auto& cam = obj.addComponent<Camera>();
  obj.transform().setPosition({0, 10, -10});
  obj.transform().lookAt({0, 0, 0});
  EXPECT_EQ(Camera::main(), &cam);

  const Ray centre = cam.screenPointToRay({640, 360});
  const glm::vec3 toOrigin = glm::normalize(glm::vec3(0, -10, 10));
  EXPECT_NEAR(glm::dot(centre.direction, toOrigin), 1.0f, 1e-5);

  // A world point projects to a pixel whose ray passes through it; right is right, up is up.
  const glm::vec3 p(3, 1, 2);
  const glm::vec3 s = cam.worldToScreenPoint(p);
  EXPECT_GT(s.x, 640);
  EXPECT_GT(s.z, 0);
  const Ray r = cam.screenPointToRay({s.x, s.y});
  const glm::vec3 toP = glm::normalize(p - r.origin);
  EXPECT_NEAR(glm::dot(r.direction, toP), 1.0f, 1e-5);
  EXPECT_GT(cam.worldToScreenPoint({0, 5, 0}).y, 360);

  // The view matrix puts the looked-at point straight ahead on the GL eye's -Z axis.
  const glm::vec4 eye = cam.viewMatrix() * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(eye.x, 0, 1e-4);
  EXPECT_NEAR(eye.y, 0, 1e-4);
  EXPECT_LT(eye.z, 0);
  const glm::vec4 right = cam.viewMatrix() * glm::vec4(1, 0, 0, 1);
  EXPECT_GT(right.x, 0);
}
