#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "support/UiFixture.h"

using namespace qb::engine;

namespace {
// A 200 x 200 stick (radius 100) in the lower left, with a knob.
class JoystickTest : public uitest::UiTest {
 protected:
  JoystickTest() {
    GameObject& o = box("joy", nullptr, {-440, -160}, {200, 200});  // centre at (200, 200) px
    stick = &o.addComponent<Joystick>();
    box("Handle", &o, {0, 0}, {80, 80});
    stick->addOnValue([this](glm::vec2 v) { reports.push_back(v); });
  }
  Joystick* stick = nullptr;
  std::vector<glm::vec2> reports;
  const glm::vec2 centre{200, 200};
};

void expectVec(glm::vec2 got, glm::vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
}
}  // namespace

TEST_F(JoystickTest, ReportsItsValueEveryFrameWhileHeld) {
  frame();
  EXPECT_TRUE(reports.empty());
  events->pointerDown(0, centre + glm::vec2(50, 0));
  for (int i = 0; i < 3; ++i) frame();
  ASSERT_EQ(reports.size(), 3u);
  for (auto& v : reports) expectVec(v, {0.5f, 0});
  EXPECT_TRUE(stick->held());
  expectVec(ui::rectOf(*stick->gameObject().find("Handle")).anchoredPosition(), {50, 0});

  // Dragged past the radius: the value stays on the unit circle.
  events->pointerMove(0, centre + glm::vec2(0, -300));
  frame();
  expectVec(reports.back(), {0, -1});
  events->pointerMove(0, centre + glm::vec2(300, 300));
  frame();
  expectVec(reports.back(), {0.70710678f, 0.70710678f});

  // Release: back to zero, reported once, then silence.
  reports.clear();
  events->pointerUp(0, centre + glm::vec2(300, 300));
  frame();
  frame();
  ASSERT_EQ(reports.size(), 1u);
  expectVec(reports[0], {0, 0});
  EXPECT_FALSE(stick->held());
  expectVec(stick->value(), {0, 0});
}

TEST_F(JoystickTest, DragStaysWithTheStickAcrossOtherElements) {
  int clicks = 0;
  button("fire", nullptr, {400, 0}, {200, 200}, &clicks);  // centre (1040, 360)
  events->pointerDown(3, centre);
  events->pointerMove(3, {1040, 360});
  events->pointerUp(3, {1040, 360});
  frame();
  EXPECT_EQ(clicks, 0);
  // A second finger on a held stick changes nothing.
  events->pointerDown(0, centre + glm::vec2(-50, 0));
  events->pointerDown(1, centre + glm::vec2(90, 0));
  frame();
  expectVec(stick->value(), {-0.5f, 0});
}

TEST_F(JoystickTest, ExternalInputFeedsTheSameValue) {
  stick->setExternalInput({3, 0});
  frame();
  frame();
  ASSERT_EQ(reports.size(), 2u);
  expectVec(reports[1], {1, 0});
  // A pointer on the stick wins while it is down.
  events->pointerDown(0, centre + glm::vec2(0, 25));
  frame();
  expectVec(reports.back(), {0, 0.25f});
  events->pointerUp(0, centre);
  frame();
  expectVec(reports.back(), {1, 0});
  reports.clear();
  stick->setExternalInput({0, 0});
  frame();
  frame();
  ASSERT_EQ(reports.size(), 1u);
  expectVec(reports[0], {0, 0});
}

// A crosshair speed of 300 px/s at full deflection moves 300 px in one second of frames.
TEST_F(JoystickTest, HandlersSeeThisFramesDeltaTime) {
  float moved = 0;
  stick->addOnValue([&](glm::vec2 v) { moved += v.x * 300.0f * Time::deltaTime(); });
  events->pointerDown(0, centre + glm::vec2(50, 0));
  events->pointerMove(0, centre + glm::vec2(150, 0));  // past the rim: full deflection
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_NEAR(moved, 300.0f, 1e-2);
  // A stick that goes out of reach (group turned off) lets go.
  root().addComponent<CanvasGroup>().interactable = false;
  frame();
  EXPECT_FALSE(stick->held());
}

TEST_F(JoystickTest, KeysSteerOnlyAStickInView) {
  events->setJoystickInput({0, 1});
  frame();
  ASSERT_EQ(reports.size(), 1u);
  expectVec(reports[0], {0, 1});
  // Slid below the screen, as the HUD puts it away: the keys no longer reach it.
  ui::rectOf(stick->gameObject()).setAnchoredPosition({-440, -900});
  frame();
  frame();
  ASSERT_EQ(reports.size(), 2u);
  expectVec(reports[1], {0, 0});
  ui::rectOf(stick->gameObject()).setAnchoredPosition({-440, -160});
  frame();
  expectVec(reports.back(), {0, 1});
}

// Keys let go hand the stick back once; after that what else feeds it (the aiming bot in a
// window) keeps steering, and is not zeroed every frame by keys nobody presses.
TEST_F(JoystickTest, KeysLetGoLeaveTheStickToItsOtherInput) {
  events->setJoystickInput({1, 0});
  frame();
  events->setJoystickInput({0, 0});
  frame();
  expectVec(reports.back(), {0, 0});
  stick->setExternalInput({0, -1});  // the bot, between frames
  for (int i = 0; i < 3; ++i) {
    frame();
    expectVec(reports.back(), {0, -1});
  }
  // A key pressed again takes it over.
  events->setJoystickInput({-1, 0});
  frame();
  expectVec(reports.back(), {-1, 0});
}
