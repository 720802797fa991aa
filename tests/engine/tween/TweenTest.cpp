/*
 * Steps an engine by hand and checks where tweens have moved their targets. Each test builds its
 * own engine, starts tweens on an object's transform or a plain value, and advances time in small
 * frames. The expected positions follow from elapsed time, delay and ease, so frame lengths and
 * their order matter.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Euler.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

using namespace qb::engine;

TEST(Tween, DefaultEaseDelayAndCompletionTiming) {
  Engine engine;
  auto& o = engine.createObject("o");
  int done = 0;
  double doneAt = -1;
  tween::localMove(o.transform(), {10, 0, 0}, 1.0f).delay(0.5f).onComplete([&] {
    ++done;
    doneAt = Time::time();
  });
  // This half second is used up by the delay, so nothing has moved yet.
  engine.run(0.5, 0.25);
  EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0);
  engine.run(0.5, 0.25);  // halfway; default OutQuad gives 0.75
  EXPECT_NEAR(o.transform().localPosition().x, 7.5f, 1e-4);
  engine.frame(0.25);
  EXPECT_EQ(done, 0);
  engine.frame(0.25);
  EXPECT_EQ(done, 1);
  // 0.5 s of delay plus 1 s of movement.
  EXPECT_NEAR(doneAt, 1.5, 1e-9);
  EXPECT_EQ(o.transform().localPosition(), glm::vec3(10, 0, 0));
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST(Tween, CurveReplacesEaseAndTweenDiesWithTarget) {
  Engine engine;
  auto& o = engine.createObject("o");
  tween::localMove(o.transform(), {4, 0, 0}, 1.0f).curve(AnimationCurve::linear(0, 0, 1, 1));
  engine.frame(0.25);
  // The linear curve gives 0.25 * 4 = 1; the default OutQuad would give 1.75.
  EXPECT_NEAR(o.transform().localPosition().x, 1.0f, 1e-4);
  bool called = false;
  tween::localMove(o.transform(), {9, 9, 9}, 1.0f).onComplete([&] { called = true; });
  engine.destroyImmediate(o);
  engine.run(2.0, 0.1);
  EXPECT_FALSE(called);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST(Tween, RotationTakesTheShortWay) {
  Engine engine;
  auto& o = engine.createObject("o");
  o.transform().setEulerAngles({0, 350, 0});
  tween::rotate(o.transform(), {0, 10, 0}, 1.0f).ease(Ease::Linear);
  engine.run(0.5, 0.25);
  // Through 0, not back through 180.
  EXPECT_NEAR(euler::deltaAngle(0, o.transform().eulerAngles().y), 0, 1e-2);
  engine.run(0.5, 0.25);
  EXPECT_NEAR(o.transform().eulerAngles().y, 10, 1e-3);
  tween::localRotate(o.transform(), {0, 300, 0}, 1.0f).ease(Ease::Linear);
  engine.run(0.5, 0.25);
  // From 10 to 300 the short way is -70 degrees, so halfway is 10 - 35 = -25.
  EXPECT_NEAR(euler::deltaAngle(0, o.transform().localEulerAngles().y), -25, 1e-2);
}

TEST(Tween, PunchAndShakeEndOnTheStartValue) {
  Engine engine;
  Random::seed(7);
  auto& o = engine.createObject("o");
  o.transform().setLocalScale(glm::vec3(1.5f));
  o.transform().setLocalEulerAngles({10, 20, 0});
  const glm::quat startRot = o.transform().localRotation();
  tween::punchScale(o.transform(), glm::vec3(0.5f), 0.6f, 6, 0.5f);
  tween::shakeRotation(o.transform(), 1.0f, 90.0f, 10, 90, true);
  bool moved = false, rotated = false;
  for (int i = 0; i < 20; ++i) {
    engine.frame(0.0333);
    moved |= std::abs(o.transform().localScale().x - 1.5f) > 0.05f;
    // The absolute value counts q and -q as the same rotation; below 0.99 means a turn of more
    // than about 16 degrees.
    rotated |= std::abs(glm::dot(o.transform().localRotation(), startRot)) < 0.99f;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(rotated);
  // The 20 frames cover about 0.67 s, past the punch but not the 1 s shake, which ends here.
  engine.run(1.0, 0.05);
  EXPECT_EQ(o.transform().localScale(), glm::vec3(1.5f));
  EXPECT_EQ(o.transform().localRotation(), startRot);
}

TEST(Tween, YoyoLoopsAndKill) {
  Engine engine;
  auto& o = engine.createObject("o");
  float v = 0;
  auto& t = tween::to<float>(
                o, [&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f)
                .ease(Ease::Linear)
                .loops(-1, LoopType::Yoyo);
  TweenHandle h = tween::handle(t);
  engine.frame(1.5);  // capped to 1/3 s per frame
  // About 1.53 s in total puts the value on its way back, near 0.47.
  engine.run(1.2, 0.1);
  EXPECT_GT(v, 0.0f);
  EXPECT_LT(v, 1.0f);
  tween::kill(o);
  EXPECT_TRUE(h.expired());
  const float frozen = v;
  engine.run(0.5, 0.1);
  EXPECT_EQ(v, frozen);
}

TEST(Tween, UnscaledTweensRunOnRealTimeThroughAFreeze) {
  Engine engine;
  auto& o = engine.createObject("o");
  auto& p = engine.createObject("p");
  tween::localMove(o.transform(), {10, 0, 0}, 1.0f).unscaled().ease(Ease::Linear);
  tween::localMove(p.transform(), {10, 0, 0}, 1.0f).ease(Ease::Linear);
  engine.setTimeScale(0);
  engine.run(0.5, 0.25);
  EXPECT_NEAR(o.transform().localPosition().x, 5, 1e-4);
  EXPECT_EQ(p.transform().localPosition().x, 0);
  engine.setTimeScale(1);
  engine.run(0.25, 0.25);
  // Real time adds up to 0.75 s for the unscaled tween, while the scaled one has seen only the
  // last 0.25 s.
  EXPECT_NEAR(o.transform().localPosition().x, 7.5f, 1e-4);
  EXPECT_NEAR(p.transform().localPosition().x, 2.5f, 1e-4);
}
