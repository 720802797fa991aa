/*
 * Checks the engine's object life cycle, its templates and its clock by recording which hooks run
 * and comparing them with exact lists. Probe components write to the list behind g_events, which
 * the EngineTest fixture points at its own vector and tests clear between steps. Time moves only
 * when a test calls frame() or run(), and the fixed step is 0.02 seconds, so the chosen frame
 * length decides how many fixed updates appear. The tests outside the fixture make their own
 * engine, with Binder watching what a copy refers to and StepLog what each step sees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace qb::engine;

namespace {
std::vector<std::string>* g_events = nullptr;

// Records each hook call as "id:hook". The id tells several probes apart in one list, and without
// a list to write to the calls go unrecorded.
class Probe : public ComponentOf<Probe> {
 public:
  std::string id;
  explicit Probe(std::string i = "p") : id(std::move(i)) {}
  void log(const char* e) {
    if (g_events) g_events->push_back(id + ":" + e);
  }
  void awake() override { log("awake"); }
  void onEnable() override { log("enable"); }
  void start() override { log("start"); }
  void fixedUpdate() override { log("fixed"); }
  void update() override { log("update"); }
  void onDisable() override { log("disable"); }
  void onDestroy() override { log("destroy"); }
};

struct EngineTest : ::testing::Test {
  std::vector<std::string> events;
  EngineTest() { g_events = &events; }
  ~EngineTest() override {
    // The engine goes first: destroying it can still run onDestroy on live probes, which write to
    // the list, so the list must exist until then.
    engine.reset();
    g_events = nullptr;
  }
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// Binds its child by index in awake(), as screens do.
class Binder : public ComponentOf<Binder> {
 public:
  Ref<GameObject> bound;
  int awakes = 0;
  int hp = 3;
  Ref<GameObject> other;  // a reference to something outside its own tree
  // Awake should run once in a copy's life, and on the copy's own tree. The count shows the first,
  // and the child taken here shows the second. The object must have a child at index 0.
  void awake() override {
    ++awakes;
    bound = gameObject().child(0);
  }
};
}  // namespace

TEST_F(EngineTest, FrameOrderOfHooksRoutinesAndTweens) {
  auto& obj = engine->createObject("o");
  auto& p = obj.addComponent<Probe>("a");
  // The probe is passed as a parameter, not captured: the lambda object is gone after this
  // statement, while a coroutine keeps its parameters in its own frame.
  p.startRoutine([](Probe& self) -> Routine {
    while (true) {
      co_await nextFrame();
      self.log("routine");
    }
  }(p));
  tween::to<float>(
      obj, [] { return 0.0f; }, [&](const float&) { events.push_back("tween"); }, 1.0f, 10.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable"}));
  events.clear();
  // Exactly one fixed step long, so each hook appears once. Start comes before the first fixed
  // update, and routines and tweens follow the updates.
  engine->frame(0.02);
  EXPECT_EQ(events,
            (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:routine", "tween"}));
}

TEST_F(EngineTest, FixedStepsFollowTheAccumulator) {
  auto& p = engine->createObject("o").addComponent<Probe>();
  (void)p;
  int fixed = 0;
  // 0.05 is two steps of 0.02, and the 0.01 left must carry over to the next frame.
  engine->frame(0.05);  // two steps, 0.01 left over
  for (auto& e : events) fixed += e == "p:fixed";
  EXPECT_EQ(fixed, 2);
  events.clear();
  engine->frame(0.01);  // 0.02 reached
  fixed = 0;
  for (auto& e : events) fixed += e == "p:fixed";
  EXPECT_EQ(fixed, 1);
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivation) {
  auto& parent = engine->createObject("parent");
  parent.setActive(false);
  auto& child = engine->createObject("child", &parent);
  child.addComponent<Probe>("c");
  // Awake waits until the object is active together with its parents. The child's own flag is on
  // all the while; only the parent holds it back.
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.setActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c:awake", "c:enable"}));
  events.clear();
  parent.setActive(false);
  parent.setActive(true);
  // Switching off and on again repeats enable but not awake.
  EXPECT_EQ(events, (std::vector<std::string>{"c:disable", "c:enable"}));
}

TEST_F(EngineTest, DisabledComponentSkipsUpdateAndStartWaits) {
  auto& p = engine->createObject("o").addComponent<Probe>();
  // Disabled before its first frame, so start is still owed and comes after the enable below,
  // ahead of the first update.
  p.setEnabled(false);
  events.clear();
  engine->frame(0.02);
  EXPECT_TRUE(events.empty());
  p.setEnabled(true);
  engine->frame(0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"p:enable", "p:start", "p:fixed", "p:update"}));
}

TEST_F(EngineTest, DestroyWaitsForTheEndOfTheFrame) {
  auto& obj = engine->createObject("o");
  obj.addComponent<Probe>();
  Ref<GameObject> ref(obj);
  destroy(obj);
  // Marking an object leaves its references valid for the rest of the frame, so code that runs
  // later in it can still use them.
  EXPECT_TRUE(ref);
  engine->frame(0.02);
  EXPECT_FALSE(ref);
  EXPECT_EQ(events.back(), "p:destroy");
  EXPECT_EQ(events[events.size() - 2], "p:disable");
  // It still updated in the frame it was marked.
  EXPECT_NE(std::find(events.begin(), events.end(), "p:update"), events.end());
}

TEST_F(EngineTest, DestroyImmediateEmptiesRefsOfTheWholeTree) {
  auto& root = engine->createObject("root");
  auto& kid = engine->createObject("kid", &root);
  auto& probe = kid.addComponent<Probe>("k");
  Ref<GameObject> rootRef(root), kidRef(kid);
  Ref<Probe> probeRef(probe);
  engine->destroyImmediate(root);
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(kidRef);
  EXPECT_FALSE(probeRef);
  // Destroying the root takes the child's component through disable before destroy, and does so
  // once.
  EXPECT_EQ(events, (std::vector<std::string>{"k:awake", "k:enable", "k:disable", "k:destroy"}));
  EXPECT_EQ(engine->objectCount(), 0u);
}

TEST_F(EngineTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : ComponentOf<Spawner> {
    bool done = false;
    void update() override {
      if (done) return;
      done = true;
      gameObject().addComponent<Probe>("late");
    }
  };
  engine->createObject("o").addComponent<Spawner>();
  // Half a fixed step. The new component wakes at once, inside the running update, but isn't
  // updated in the frame that added it.
  engine->frame(0.01);
  EXPECT_EQ(events, (std::vector<std::string>{"late:awake", "late:enable"}));
  events.clear();
  // The second 0.01 fills up the fixed step of 0.02, which is why a fixed update is in the list.
  engine->frame(0.01);
  EXPECT_EQ(events, (std::vector<std::string>{"late:start", "late:fixed", "late:update"}));
}

TEST_F(EngineTest, DestroyFromOwnHookIsSafe) {
  // The component destroys its own object in the middle of update, and its onDestroy asks for the
  // same again while the first call is still at work. Neither may end in a second destruction.
  struct SelfDestruct : ComponentOf<SelfDestruct> {
    void update() override { Engine::current().destroyImmediate(gameObject()); }
    void onDestroy() override { Engine::current().destroyImmediate(gameObject()); }
  };
  Ref<GameObject> r(engine->createObject("o"));
  r->addComponent<SelfDestruct>();
  engine->frame(0.02);
  EXPECT_FALSE(r);
}

TEST_F(EngineTest, HooksInheritedFromAnIntermediateBaseStillRun) {
  // Only the hooks a class (or a base between it and Component) declares are called.
  struct Ticker : Component {
    int ticks = 0;
    void update() override { ++ticks; }
  };
  // ComponentOf takes the base as its second argument. Derived declares no hook itself, so its
  // update flag must come from Ticker.
  struct Derived : ComponentOf<Derived, Ticker> {};
  struct DataOnly : ComponentOf<DataOnly> {
    int value = 3;
  };
  auto& o = engine->createObject("o");
  auto& d = o.addComponent<Derived>();
  o.addComponent<DataOnly>();
  EXPECT_TRUE(d.hooks() & Component::kHookUpdate);
  EXPECT_FALSE(d.hooks() & Component::kHookStart);
  // A component without hooks has no flags at all, so it is pure data to the frame loop.
  EXPECT_EQ(o.getComponent<DataOnly>()->hooks(), 0);
  engine->frame(0.02);
  engine->frame(0.02);
  EXPECT_EQ(d.ticks, 2);
}

TEST(Engine, InstantiateCopyBindsItsOwnChildrenAndKeepsOutsideRefs) {
  Engine engine;
  auto& outside = engine.createObject("singleton");
  auto& tpl = engine.createTemplate("Monster");
  auto& head = engine.createObject("head", &tpl);
  head.transform().setLocalPosition({0, 2, 0});
  auto& b = tpl.addComponent<Binder>();
  b.hp = 7;
  b.other = outside;
  EXPECT_EQ(b.awakes, 0) << "templates get no hooks";
  EXPECT_FALSE(tpl.activeInHierarchy());

  auto& world = engine.createObject("world");
  auto& copy = engine.instantiate(tpl, &world);
  auto* cb = copy.getComponent<Binder>();
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->awakes, 1);
  EXPECT_EQ(cb->hp, 7);
  // The copy's awake ran on the copy, so it holds the copy's head and not the template's, while
  // the reference to an object outside the template still points to that same object.
  EXPECT_EQ(cb->bound.get(), copy.child(0));
  EXPECT_NE(cb->bound.get(), &head);
  EXPECT_EQ(cb->other.get(), &outside);
  EXPECT_EQ(copy.child(0)->transform().localPosition(), glm::vec3(0, 2, 0));
  EXPECT_EQ(copy.parent(), &world);
  // The copy keeps the template's name, which the path relies on.
  EXPECT_EQ(engine.find("world/Monster/head"), copy.child(0));

  // The template is untouched by the copy's life.
  engine.destroyImmediate(copy);
  EXPECT_EQ(tpl.childCount(), 1u);
  // Still empty, as the template itself never woke, even though its copy did.
  EXPECT_EQ(b.bound.get(), nullptr);
}

TEST(Engine, InstantiateInactiveTemplateRootGivesInactiveCopy) {
  Engine engine;
  auto& tpl = engine.createTemplate("Panel");
  engine.createObject("x", &tpl);
  tpl.addComponent<Binder>();
  // The template's own active flag goes into the copy, so awake waits for the copy to be switched
  // on. The child x is there for Binder to find.
  tpl.setActive(false);
  auto& copy = engine.instantiate(tpl);
  EXPECT_FALSE(copy.activeInHierarchy());
  EXPECT_EQ(copy.getComponent<Binder>()->awakes, 0);
  copy.setActive(true);
  EXPECT_EQ(copy.getComponent<Binder>()->awakes, 1);
}

namespace {
// What a game sees of its steps: game time, real time and fixed steps, each step.
class StepLog : public ComponentOf<StepLog> {
 public:
  std::vector<double> times, reals;
  int fixed = 0;
  void fixedUpdate() override { ++fixed; }
  void update() override {
    times.push_back(Time::time());
    reals.push_back(Time::realtimeSinceStartup());
  }
};
}  // namespace

TEST(Engine, ExtraStepsPerFramePlayAsMoreFramesWouldAndAFrozenGameTakesOne) {
  std::vector<double> times, reals;
  int fixed = 0;
  {
    Engine slow;  // the current engine is the last one made: one at a time
    auto& a = slow.createObject("a").addComponent<StepLog>();
    slow.run(1.0, 1.0 / 60);
    // Copied out, because the component and its lists go away with the engine at the end of this
    // block.
    times = a.times;
    reals = a.reals;
    fixed = a.fixed;
  }
  Engine fast;
  auto& b = fast.createObject("b").addComponent<StepLog>();
  // Two steps a frame, yet run() measures simulated seconds, so one second has the same steps at
  // the same times as before, in half the frames.
  fast.setStepsPerFrame(2);
  fast.run(1.0, 1.0 / 60);  // a simulated clock moves on with every step
  EXPECT_EQ(b.times, times);
  EXPECT_EQ(b.reals, reals);
  EXPECT_EQ(b.fixed, fixed);
  int done = 0;
  // An unscaled tween follows real time, so it should finish while game time stands still.
  tween::localMove(b.transform(), {1, 0, 0}, 0.5f).unscaled().onComplete([&] { ++done; });
  fast.setTimeScale(0);
  const size_t n = b.times.size();
  fast.run(0.5, 1.0 / 60);
  // Half a second at 60 frames a second is 30 frames. Two steps a frame would have added 60
  // entries, but at time scale 0 only one is taken.
  EXPECT_EQ(b.times.size(), n + 30);  // one step a frame, and game time stands
  EXPECT_EQ(b.times.back(), b.times[n - 1]);
  EXPECT_EQ(done, 1);  // a real-time tween finished all the same
  fast.setStepsPerFrame(9);
  // A request above the limit is cut to 4 rather than refused.
  EXPECT_EQ(fast.stepsPerFrame(), 4);
}

TEST(Engine, FrameTimeThatIsNotFiniteAndPositiveIsRefused) {
  const double bad[] = {0, -1, -1e-9, std::nan(""), std::numeric_limits<double>::infinity()};
  Engine e;
  // Echo is a setting of the whole process, not of this engine, so the test turns it back on at
  // its end.
  Log::setEcho(false);
  LogCapture log;
  for (double dt : bad) {
    SCOPED_TRACE(dt);
    e.frame(dt);
    EXPECT_EQ(e.time().frameCount, 0u);
    EXPECT_EQ(e.time().time, 0.0);
    EXPECT_EQ(e.clock().seconds(), 0.0);
    e.run(1.0, dt);  // would loop for ever
    EXPECT_EQ(e.clock().seconds(), 0.0);
  }
  // Five bad values, each refused once by frame(). The run() calls with the same values turn back
  // without adding to the count.
  EXPECT_EQ(e.refusedFrames(), std::size(bad));
  EXPECT_EQ(log.count("A frame time of"), 1u);  // once, not once a frame
  // A length that is not a number must run no frame, even with a valid frame time.
  e.run(std::nan(""), 0.1);
  EXPECT_EQ(e.time().frameCount, 0u);
  // Refusals leave no trace in the clock: the first valid frame counts as frame 1 and time starts
  // from 0.
  e.frame(0.25);
  EXPECT_EQ(e.time().frameCount, 1u);
  EXPECT_DOUBLE_EQ(e.time().time, 0.25);
  Log::setEcho(true);
}
