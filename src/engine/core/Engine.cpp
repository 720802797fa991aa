/*
 * Builds, copies, activates and destroys trees of objects, and drives their components through
 * each frame. A live component is entered in the hook lists for the hooks it overrides; step()
 * walks these by index, since a hook may add or destroy components in the middle of a walk.
 * Destruction therefore only blanks list slots, and the gaps close when no walk over that list is
 * running. Trees are gathered into lists of Ref before their hooks run, so an object that a hook
 * destroys reads as empty and is passed over.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"

namespace qb::engine {
namespace {
Engine* g_current = nullptr;

// Parents come before their children, and an inactive object cuts off its whole subtree. The
// entries are Refs because the callers run hooks while they go through the list.
void collectActive(GameObject& obj, std::vector<Ref<GameObject>>& out) {
  if (!obj.activeInHierarchy()) return;
  out.emplace_back(obj);
  for (auto& c : obj.children()) collectActive(*c, out);
}

void collectAll(GameObject& obj, std::vector<GameObject*>& out) {
  out.push_back(&obj);
  for (auto& c : obj.children()) collectAll(*c, out);
}

size_t countTree(const GameObject& obj) {
  size_t n = 1;
  for (auto& c : obj.children()) n += countTree(*c);
  return n;
}
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<ManualClock>()), previous_(g_current) {
  // Taken here so the first frame's delta leaves out time the clock had counted before the engine
  // existed.
  lastClock_ = clock_->seconds();
  g_current = this;
}

Engine::~Engine() {
  // Tear the scene down with its hooks while routines, tweens and systems still exist.
  destroyQueue_.clear();
  while (!roots_.empty()) destroyImmediate(*roots_.back());
  while (!templates_.empty()) destroyImmediate(*templates_.back());
  routines_.clear();
  tweens_.clear();
  systems_.clear();
  // When a newer engine is current, it stays current.
  if (g_current == this) g_current = previous_;
}

Engine& Engine::current() {
  assert(g_current && "no engine is alive");
  return *g_current;
}
Engine* Engine::currentOrNull() { return g_current; }

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  // A child takes its parent's side: under a template it stays out of the live scene, and without
  // a parent it is live.
  const bool live = parent ? parent->live_ : true;
  auto obj = std::make_unique<GameObject>(*this, std::move(name), live);
  GameObject& ref = *obj;
  adopt(std::move(obj), parent);
  ref.refreshActive(parent ? parent->activeInHierarchy_ : true);
  return ref;
}

GameObject& Engine::createTemplate(std::string name) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name), false);
  GameObject& ref = *obj;
  templates_.push_back(std::move(obj));
  return ref;
}

// Only links the object into the list that owns it. Active flags and hook registration are left to
// the caller, which must do them after this, once the parent is known.
void Engine::adopt(std::unique_ptr<GameObject> obj, GameObject* parent) {
  obj->parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(obj));
    parent->childrenChanged();
  } else if (obj->live_)
    roots_.push_back(std::move(obj));
  else
    templates_.push_back(std::move(obj));
}

std::unique_ptr<GameObject> Engine::cloneTree(const GameObject& src, bool live) {
  auto obj = std::make_unique<GameObject>(*this, src.name_, live);
  obj->tag_ = src.tag_;
  obj->activeSelf_ = src.activeSelf_;
  obj->transform_ = src.transform_->cloneFor(*obj);
  for (auto& c : src.components_) {
    // Component's copy constructor carries over only the enabled flag, so the copy starts with no
    // owner, not awoken and with no hook slots, whatever state the source is in.
    auto copy = c->clone();
    copy->owner_ = obj.get();
    obj->components_.push_back(std::move(copy));
  }
  for (auto& ch : src.children_) {
    auto copy = cloneTree(*ch, live);
    copy->parent_ = obj.get();
    obj->children_.push_back(std::move(copy));
  }
  return obj;
}

void Engine::registerTree(GameObject& obj) {
  for (auto& c : obj.components_) registerComponent(*c);
  for (auto& ch : obj.children_) registerTree(*ch);
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
  const bool live = parent ? parent->live_ : true;
  auto copy = cloneTree(original, live);
  GameObject& ref = *copy;
  adopt(std::move(copy), parent);
  // A copy made under a template stays dormant: it joins no hook list and gets no awake() until it
  // is itself instantiated into the live scene.
  if (live) {
    registerTree(ref);
    ref.refreshActive(parent ? parent->activeInHierarchy_ : true);
    activateTree(ref);
  }
  return ref;
}

GameObject& Engine::instantiate(const GameObject& original, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
  // Place the copy before its hooks run, so awake() sees the final pose.
  const bool live = parent ? parent->live_ : true;
  auto copy = cloneTree(original, live);
  GameObject& ref = *copy;
  adopt(std::move(copy), parent);
  ref.transform().setPosition(position);
  ref.transform().setRotation(rotation);
  if (live) {
    registerTree(ref);
    ref.refreshActive(parent ? parent->activeInHierarchy_ : true);
    activateTree(ref);
  }
  return ref;
}

// The slot is the component's own index field, kept up to date so that remove() finds the entry
// without a search.
void Engine::HookList::add(Component* c, size_t& slot) {
  slot = items.size();
  items.push_back(c);
}

// Blanks the entry instead of erasing it, so a loop walking the list keeps its place. SIZE_MAX
// marks a component that is not in the list, which makes a second removal harmless.
void Engine::HookList::remove(size_t& slot) {
  if (slot == SIZE_MAX) return;
  items[slot] = nullptr;
  slot = SIZE_MAX;
  holes = true;
}

// Slides the entries down in their order and rewrites each one's index: in [A, null, B], B moves
// from slot 2 to 1 and the list shrinks to two. Must not run while the same list is being walked.
void Engine::HookList::compact(size_t Component::*slot) {
  if (!holes) return;
  size_t w = 0;
  for (Component* c : items) {
    if (!c) continue;
    c->*slot = w;
    items[w++] = c;
  }
  items.resize(w);
  holes = false;
}

void Engine::registerComponent(Component& c) {
  c.live_ = true;
  const uint8_t hooks = c.hooks();
  // Both update loops skip a component until started_ is set, so one without its own start() has
  // to be marked here or it would never update.
  if (hooks & Component::kHookStart)
    starts_.add(&c, c.startIndex_);
  else
    c.started_ = true;  // nothing to run before its first update
  if (hooks & Component::kHookUpdate) updaters_.add(&c, c.updateIndex_);
  if (hooks & Component::kHookFixedUpdate) fixedUpdaters_.add(&c, c.fixedIndex_);
}

void Engine::notifyActive(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // Tested after awake(), which may itself have disabled the component or deactivated its object.
  if (c.enabled_ && !c.enableNotified_ && c.owner_->activeInHierarchy_) {
    c.enableNotified_ = true;
    c.onEnable();
  }
}

void Engine::activateTree(GameObject& root) {
  root.refreshActive(root.parent_ ? root.parent_->activeInHierarchy_ : true);
  std::vector<Ref<GameObject>> objs;
  collectActive(root, objs);
  for (auto& r : objs) {
    // Hooks may deactivate or destroy what comes later; check each object as we reach it.
    for (size_t i = 0; r && r->activeInHierarchy_ && i < r->components_.size(); ++i)
      notifyActive(*r->components_[i]);
  }
}

void Engine::deactivateTree(GameObject& root) {
  std::vector<Ref<GameObject>> objs;
  {
    // Gather what was active before the change.
    const bool self = root.activeSelf_;
    // collectActive() stops at an inactive object, so the root is made to look active for the
    // walk; its descendants still hold their flags from before the change. Under an inactive
    // parent nothing was active and the list stays empty.
    root.activeSelf_ = true;
    if (!root.parent_ || root.parent_->activeInHierarchy_) {
      root.activeInHierarchy_ = true;
      collectActive(root, objs);
    }
    root.activeSelf_ = self;
  }
  // The flags are settled before any onDisable() runs, so the hooks already see the tree as
  // inactive.
  root.refreshActive(root.parent_ ? root.parent_->activeInHierarchy_ : true);
  for (auto& r : objs) {
    for (size_t i = 0; r && i < r->components_.size(); ++i) {
      Component& c = *r->components_[i];
      routines_.stopOwnedBy(c);
      if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
      }
    }
  }
}

// The object stays in the scene, hooks included, until the end of the current step; the pending
// flag keeps it from being queued twice.
void Engine::destroy(GameObject& obj) {
  if (obj.pendingDestroy_ || obj.destroyed()) return;
  obj.pendingDestroy_ = true;
  destroyQueue_.emplace_back(obj);
}

void Engine::destroyImmediate(GameObject& obj) {
  if (obj.destroyed()) return;
  destroyTree(obj);
}

void Engine::destroyTree(GameObject& obj) {
  // A hook that destroys this tree (or part of it) again while it is going changes nothing.
  for (GameObject* p = &obj; p; p = p->parent_)
    if (p->dying_) return;
  obj.dying_ = true;
  std::vector<GameObject*> all;
  collectAll(obj, all);
  std::vector<Ref<GameObject>> refs(all.begin(), all.end());
  Ref<GameObject> self(obj);
  // onDisable for everything that was enabled, then onDestroy for everything that woke.
  for (auto& r : refs) {
    for (size_t i = 0; r && i < r->components_.size(); ++i) {
      Component& c = *r->components_[i];
      routines_.stopOwnedBy(c);
      if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
      }
    }
  }
  // A separate pass, so every onDisable() in the tree has run before the first onDestroy().
  for (auto& r : refs) {
    for (size_t i = 0; r && i < r->components_.size(); ++i) {
      Component& c = *r->components_[i];
      // Stopped again because the objects still count as active here, and a hook run since the
      // first pass may have started a new routine.
      routines_.stopOwnedBy(c);
      if (c.awoken_) {
        c.awoken_ = false;
        c.onDestroy();
      }
    }
  }
  if (!self) return;  // a hook destroyed it already
  // Collect again: hooks may have added or removed children.
  all.clear();
  collectAll(obj, all);
  for (GameObject* o : all) {
    for (auto& c : o->components_) {
      routines_.stopOwnedBy(*c);
      starts_.remove(c->startIndex_);
      updaters_.remove(c->updateIndex_);
      fixedUpdaters_.remove(c->fixedIndex_);
      // Tokens expire while the whole tree is still in memory, so no Ref can reach a part that is
      // already freed.
      c->expireToken();
    }
    o->activeInHierarchy_ = false;
    o->expireToken();
  }
  GameObject* parent = obj.parent_;
  auto& from = parent ? parent->children_ : (obj.live_ ? roots_ : templates_);
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &obj; });
  if (it != from.end()) {
    // Moved out before the erase, so the object is freed at the end of this block, after the
    // owner's list is whole again and the parent has been told.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    from.erase(it);
    if (parent) parent->childrenChanged();
  }
}

void Engine::compactHookLists() {
  starts_.compact(&Component::startIndex_);
  updaters_.compact(&Component::updateIndex_);
  fixedUpdaters_.compact(&Component::fixedIndex_);
}

void Engine::runPendingStarts() {
  // Components created by a start() join this same pass.
  for (size_t i = 0; i < starts_.items.size(); ++i) {
    Component* c = starts_.items[i];
    // A component that is inactive now keeps its entry and is tried again in later passes.
    if (!c || !c->isActiveAndEnabled()) continue;
    // Removed before the call, so start() cannot come a second time.
    starts_.remove(c->startIndex_);
    c->started_ = true;
    c->start();
  }
  starts_.compact(&Component::startIndex_);
}

bool Engine::acceptsFrameTime(double dt) const {
  // NaN fails this test and the one for zero, so it is refused with either kind of clock.
  if (std::isfinite(dt) && dt > 0) return true;
  // A real clock ignores dt; two frames within its resolution are a frame without time.
  return dt == 0 && dynamic_cast<const ManualClock*>(clock_.get()) == nullptr;
}

void Engine::frame(double dt) {
  if (!acceptsFrameTime(dt)) {
    // Time that does not move forward would freeze every routine, or poison it with NaN.
    if (refusedFrames_++ == 0)
      Log::errorf("A frame time of {} seconds is refused: it must be finite and positive", dt);
    return;
  }
  clock_->advance(dt);
  double now = clock_->seconds();
  // A clock that steps back gives a delta of zero, never a negative one.
  const double raw = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  step(now + realOffset_, raw, raw);
  // Extra steps replay the frame, so a fast-forwarded game takes exactly the steps a slower
  // one would. A simulated clock moves on by the frame's delta again; a real one cannot, so
  // real time gains the delta, or the throttles would see half the time pass.
  const int steps = time_.timeScale > 0 ? stepsPerFrame_ : 1;
  for (int i = 1; i < steps; ++i) {
    clock_->advance(dt);
    double delta = raw, realDelta = 0;
    if (clock_->seconds() != lastClock_) {
      now = clock_->seconds();
      delta = realDelta = std::max(0.0, now - lastClock_);
      lastClock_ = now;
    } else {
      realOffset_ += raw;
    }
    step(now + realOffset_, delta, realDelta);
  }
  for (auto& s : systems_) s->render();
}

void Engine::step(double realtime, double raw, double realDelta) {
  // The cap comes before the scale: with a cap of 1/3 s, a 0.5 s hitch at time scale 2 gives 2/3 s
  // of game time, while realtime moves on in full.
  const double capped = std::min(raw, Time::kMaxDeltaTime);
  time_.deltaTime = capped * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realtime = realtime;
  ++time_.frameCount;

  // Every step takes input, as a frame does: queued events arrive in the first, and the
  // steps after it see held sticks and keys as a frame without new events would.
  for (auto& s : systems_) s->input();
  runPendingStarts();

  constexpr double fixed = Time::kFixedDeltaTime;
  time_.fixedAccumulator += time_.deltaTime;
  // The tolerance lets a sum that rounding left just short of a step still count. What remains
  // carries over: at half a step per frame, fixedUpdate() runs every second frame. At time scale 0
  // nothing accumulates, yet update() still runs.
  while (time_.fixedAccumulator >= fixed - 1e-9) {
    time_.fixedAccumulator -= fixed;
    time_.inFixedStep = true;
    // The count is fixed before the walk, so a component added by a fixedUpdate() waits at least
    // for the next fixed step, and for its start() if it has one.
    const size_t n = fixedUpdaters_.items.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = fixedUpdaters_.items[i];
      if (c && c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
    }
    for (auto& s : systems_) s->physicsStep(Time::kFixedDeltaTime);
    time_.inFixedStep = false;
  }

  runPendingStarts();
  const size_t n = updaters_.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters_.items[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->update();
  }

  routines_.tick(time_.time, time_.frameCount);
  // The second delta ignores the time scale, so real-time tweens keep moving while the game is
  // frozen; it has the same cap.
  tweens_.tick(static_cast<float>(time_.deltaTime),
               static_cast<float>(std::min(realDelta, Time::kMaxDeltaTime)));

  // The two lists trade places each step, so neither allocates once grown.
  doomed_.swap(destroyQueue_);
  for (auto& r : doomed_)
    if (r) destroyImmediate(*r);
  doomed_.clear();
  // Last in the step, when the walks over the update lists are done and their entries can move.
  compactHookLists();
}

void Engine::run(double seconds, double dt) {
  if (!std::isfinite(dt) || dt <= 0 || !std::isfinite(seconds)) {
    Log::errorf("Engine::run({}, {}) is refused: it would never end", seconds, dt);
    return;
  }
  // Counts clock time, not frames: on a manual clock 1 s at 1/60 takes 60 frames, or 30 with two
  // steps per frame. The small tolerance below keeps rounding from adding one more.
  const double end = clock_->seconds() + seconds;
  while (clock_->seconds() + 1e-9 < end) frame(dt);
}

// For "Canvas/MainUI/start" the roots named "Canvas" are tried in order, each searching for
// "MainUI/start" below itself. A root without that path is passed over, so a later one of the same
// name can still match.
GameObject* Engine::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name_ != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (GameObject* g = r->find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

// Inactive objects count too; templates do not.
size_t Engine::objectCount() const {
  size_t n = 0;
  for (auto& r : roots_) n += countTree(*r);
  return n;
}

GameObject& createObject(std::string name, GameObject* parent) {
  return Engine::current().createObject(std::move(name), parent);
}
GameObject& instantiate(const GameObject& original, GameObject* parent) {
  return Engine::current().instantiate(original, parent);
}
void destroy(GameObject& obj) { Engine::current().destroy(obj); }
void destroyImmediate(GameObject& obj) { Engine::current().destroyImmediate(obj); }

}  // namespace qb::engine
