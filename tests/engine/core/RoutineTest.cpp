/*
 * Runs coroutines owned by a component and steps the engine by hand to see when they resume.
 * Waiter records the game time after each wait, so the stamps show both timing and order. A
 * routine leaves the engine's list when it finishes, is stopped, or loses its active owner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

using namespace qb::engine;

namespace {
class Waiter : public ComponentOf<Waiter> {
 public:
  std::vector<double> stamps;
  int finished = 0;
  Routine every(double s, int n) {
    for (int i = 0; i < n; ++i) {
      co_await wait(s);
      stamps.push_back(Time::time());
    }
    ++finished;
  }
  Routine nested() {
    stamps.push_back(-1);
    // Awaiting another routine holds this one back until that one has ended, so -2 comes last.
    co_await every(0.1, 2);
    stamps.push_back(-2);
  }
};
}  // namespace

TEST(Routine, WaitsInGameTimeAcrossFrames) {
  Engine engine;
  auto& w = engine.createObject("o").addComponent<Waiter>();
  w.startRoutine(w.every(0.25, 3));
  engine.run(1.0, 0.1);
  // Resumes in the first frame whose time reached start + wait.
  ASSERT_EQ(w.stamps.size(), 3u);
  // Each wait counts from the actual resume, not from the planned time: due at 0.25, resumes at
  // 0.3; due at 0.55, resumes at 0.6; due at 0.85, resumes at 0.9.
  EXPECT_NEAR(w.stamps[0], 0.3, 1e-9);
  EXPECT_NEAR(w.stamps[1], 0.6, 1e-9);
  EXPECT_NEAR(w.stamps[2], 0.9, 1e-9);
  EXPECT_EQ(w.finished, 1);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(Routine, ZeroWaitAndNextFrameResumeNextFrame) {
  Engine engine;
  auto& w = engine.createObject("o").addComponent<Waiter>();
  w.startRoutine(w.every(0, 2));
  EXPECT_TRUE(w.stamps.empty());
  // A zero wait still suspends, so each pass of the loop costs one frame.
  engine.frame(0.1);
  EXPECT_EQ(w.stamps.size(), 1u);
  engine.frame(0.1);
  EXPECT_EQ(w.stamps.size(), 2u);
}

TEST(Routine, EndsWithOwnerDestroyedOrDeactivated) {
  Engine engine;
  auto& a = engine.createObject("a");
  auto& wa = a.addComponent<Waiter>();
  // A hundred waits of 0.1 last far beyond this run, so both routines are still alive when their
  // owners go.
  wa.startRoutine(wa.every(0.1, 100));
  auto& b = engine.createObject("b");
  auto& wb = b.addComponent<Waiter>();
  wb.startRoutine(wb.every(0.1, 100));
  engine.run(0.25, 0.05);
  EXPECT_EQ(engine.routines().count(), 2u);
  // wa dangles from here on; just wb may be read below.
  engine.destroyImmediate(a);
  b.setActive(false);
  // Both routines are gone at once, with no frame in between.
  EXPECT_EQ(engine.routines().count(), 0u);
  const size_t before = wb.stamps.size();
  engine.run(1.0, 0.05);
  EXPECT_EQ(wb.stamps.size(), before);
  // An inactive object starts none.
  EXPECT_EQ(wb.startRoutine(wb.every(0.1, 1)), 0u);
}

TEST(Routine, NestedRoutineRunsToItsEndFirstAndStopById) {
  Engine engine;
  auto& w = engine.createObject("o").addComponent<Waiter>();
  w.startRoutine(w.nested());
  engine.run(0.5, 0.05);
  ASSERT_EQ(w.stamps.size(), 4u);
  EXPECT_EQ(w.stamps.front(), -1);
  EXPECT_EQ(w.stamps.back(), -2);
  const RoutineId id = w.startRoutine(w.every(0.1, 100));
  engine.run(0.2, 0.05);
  w.stopRoutine(id);
  const size_t n = w.stamps.size();
  engine.run(0.5, 0.05);
  EXPECT_EQ(w.stamps.size(), n);
}

TEST(Routine, WaitUntilAndSelfDestroyingRoutine) {
  Engine engine;
  struct Boom : ComponentOf<Boom> {
    bool flag = false;
    Routine run() {
      // A named local lives in the coroutine frame, so the condition stays valid while the routine
      // is suspended on it.
      auto ready = [this] { return flag; };
      co_await waitUntil(ready);
      Engine::current().destroyImmediate(gameObject());
      co_await wait(1.0);  // never resumed: the owner is gone
    }
  };
  // A Ref turns false once its object is destroyed, so it can be tested afterwards where a plain
  // reference would dangle.
  Ref<GameObject> o(engine.createObject("o"));
  auto& b = o->addComponent<Boom>();
  b.startRoutine(b.run());
  engine.run(0.2, 0.05);
  EXPECT_TRUE(o);
  // Set between frames; the next frame sees the condition hold and resumes the routine.
  b.flag = true;
  engine.frame(0.05);
  EXPECT_FALSE(o);
  EXPECT_EQ(engine.routines().count(), 0u);
}
