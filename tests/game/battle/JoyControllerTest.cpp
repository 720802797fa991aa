/*
 * Drives the crosshair with stick input and checks where it lands on the screen and which way the
 * current weapon then points. The fixture puts the game straight into the fight state with the
 * crosshair shown at the screen centre, so each test starts from that pose. Input goes through the
 * harness for a stretch of time, or directly into the controller for a single call. The expected
 * aim is worked out by casting a separate ray from the camera through the crosshair.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/battle/JoyController.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using namespace qb::engine;
using test::GameHarness;

struct JoyControllerTest : ::testing::Test {
  GameHarness h{GameHarness::smallContent()};
  // Bound to the harness's controller, so it must stay declared after h, which is constructed
  // first.
  JoyController& joy = *h.world().joy;
  JoyControllerTest() {
    GameData::Instance().gameStatus = GameStatus::Fight;
    h.world().placeRigAt(h.level(1));
    joy.showCrosshair();
    joy.setCrosshairScreen(center());
  }
  static glm::vec2 center() { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }
  glm::vec3 gunForward() { return h.wq().curZwq->transform().forward(); }
  // Where the camera sees the ground (or whatever) through the crosshair.
  bool seen(RaycastHit& hit) {
    // Hits on objects tagged Bullet are passed over, so shots in flight do not count as the aimed
    // point.
    return Physics::raycast(Camera::main()->screenPointToRay(joy.crosshairScreen()), hit, 2000,
                            {{"Bullet"}});
  }
};

TEST_F(JoyControllerTest, FullDeflectionMovesThreeHundredPixelsASecond) {
  h.joystick({1, 0}, 1.0);
  // At 60 frames a second a full push is 5 px a frame; the tolerance of 6 allows one frame more or
  // less.
  EXPECT_NEAR(joy.crosshairScreen().x - center().x, 300, 6);
  EXPECT_NEAR(joy.crosshairScreen().y, center().y, 1e-3);
}

TEST_F(JoyControllerTest, AMoveThatWouldLeaveTheScreenDoesNotHappenAtAll) {
  // With 2 px left, the first 5 px step would end 3 px outside, so its upward part is dropped too.
  glm::vec2 nearEdge(Screen::width() - 2.0f, center().y);
  joy.setCrosshairScreen(nearEdge);
  glm::vec3 before = gunForward();
  h.joystick({1, 0.2f}, 0.2);                  // 5 px to the right per frame
  EXPECT_EQ(joy.crosshairScreen(), nearEdge);  // not clamped, not moved up either
  EXPECT_EQ(gunForward(), before);
}

TEST_F(JoyControllerTest, NoDeflectionOrAHiddenCrosshairChangesNothing) {
  joy.onJoystick({0, 0});
  EXPECT_EQ(joy.crosshairScreen(), center());
  joy.zhunxing->setActive(false);
  joy.onJoystick({1, 1});
  EXPECT_EQ(joy.crosshairScreen(), center());
}

TEST_F(JoyControllerTest, TheWeaponFacesWhatTheCrosshairShowsButNotItsOwnShots) {
  // A body of the player's own fire right in the line of sight.
  GameObject& shot = createObject("inFlight");
  shot.setTag("Bullet");
  RaycastHit ground;
  ASSERT_TRUE(seen(ground));
  // One frame of full downward push moves the crosshair 5 px, so this ray runs through where it
  // will be after the step, and the shot sits right on it.
  Ray r = Camera::main()->screenPointToRay(center() + glm::vec2(0, -5));
  shot.transform().setPosition(r.at(8));
  shot.addComponent<SphereCollider>().radius = 1;
  h.joystick({0, -1}, 1.0 / 60);
  RaycastHit hit;
  ASSERT_TRUE(seen(hit));
  EXPECT_NE(hit.gameObject.get(), &shot);
  glm::vec3 want = glm::normalize(hit.point - h.wq().curZwq->transform().position());
  // A dot product above 0.9999 keeps the two directions within about 0.8 degrees.
  EXPECT_GT(glm::dot(gunForward(), want), 0.9999f);
}

TEST_F(JoyControllerTest, ARayIntoEmptySkyMovesTheCrosshairButNotTheWeapon) {
  destroyImmediate(*h.engine().find("AirWalls"));
  h.wq().transform().setEulerAngles({-60, 0, 0});  // the camera looks up, over the horizon
  // The sideways push adds about 18 px in all and leaves the height alone, so the screen edge
  // never blocks the move.
  joy.setCrosshairScreen({center().x, Screen::height() - 10.0f});
  glm::vec3 before = gunForward();
  h.joystick({0.3f, 0}, 0.2);
  EXPECT_GT(joy.crosshairScreen().x, center().x);
  RaycastHit hit;
  // Confirms the ray really misses, so the unchanged aim below comes from having no target.
  EXPECT_FALSE(seen(hit));
  EXPECT_EQ(gunForward(), before);
}

}  // namespace
}  // namespace qb::game
