#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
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

// Pushed against any edge the crosshair stops with all of it in view and slides along the
// edge; a move inside the playfield still happens in full.
TEST_F(JoyControllerTest, TheAimStaysInsideThePlayfieldAndSlidesAlongItsEdges) {
  const auto [lo, hi] = joy.playfield();
  ASSERT_GT(lo.x, 0);
  ASSERT_LT(hi.y, static_cast<float>(Screen::height()));
  struct Case {
    glm::vec2 start, push;
  };
  const Case cases[] = {
      {{hi.x - 2, center().y}, {1, 0.2f}},    // right edge, a little up
      {{lo.x + 2, center().y}, {-1, -0.2f}},  // left edge, a little down
      {{center().x, hi.y - 2}, {0.3f, 1}},    // top edge: the reported fault
      {{center().x, lo.y + 2}, {-0.3f, -1}},  // bottom edge
      {{hi.x - 2, hi.y - 2}, {1, 1}},         // a corner holds it in both
  };
  for (const Case& c : cases) {
    joy.setCrosshairScreen(c.start);
    h.joystick(c.push, 0.5);
    const glm::vec2 p = joy.crosshairScreen();
    EXPECT_GE(p.x, lo.x);
    EXPECT_LE(p.x, hi.x);
    EXPECT_GE(p.y, lo.y);
    EXPECT_LE(p.y, hi.y);
    // Along the edge it moved on (a corner has nowhere to go).
    if (c.start != glm::vec2(hi.x - 2, hi.y - 2)) {
      EXPECT_GT(glm::length(p - c.start), 20);
    }
  }
}

// A reload keeps the crosshair drawn and puts the ring round it, wherever the aim is; the next
// fight starts with the aim at the centre; out of a fight there is no crosshair.
TEST_F(JoyControllerTest, TheCrosshairStaysThroughAReloadAndGoesWithTheFight) {
  const glm::vec2 aim = center() + glm::vec2(150, -80);
  joy.setCrosshairScreen(aim);
  joy.showReload(true);
  EXPECT_TRUE(joy.zhunxing->activeInHierarchy());
  EXPECT_TRUE(joy.zhunxingImage->enabled());
  ASSERT_TRUE(joy.huanDanImage->gameObject().activeInHierarchy());
  const glm::vec3 ring = joy.huanDanImage->transform().position();
  EXPECT_NEAR(ring.x, aim.x, 1e-3);
  EXPECT_NEAR(ring.y, aim.y, 1e-3);
  // The ring follows a move made during the reload.
  h.joystick({1, 0}, 0.1);
  EXPECT_NEAR(joy.huanDanImage->transform().position().x, joy.crosshairScreen().x, 1e-3);
  joy.showReload(false);

  h.wq().endFire();
  EXPECT_FALSE(joy.zhunxing->activeInHierarchy());
  EXPECT_FALSE(joy.huanDanImage->gameObject().activeInHierarchy());
  h.wq().StartFire();
  EXPECT_EQ(joy.crosshairScreen(), center());
  h.run(1.5);  // the weapon comes up and the crosshair with it
  EXPECT_TRUE(joy.zhunxing->activeInHierarchy());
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
