/*
 * Starts coroutines and resumes them frame by frame when their waits are over. An awaiter stores
 * its wait in the promise, and tick() checks it through advance(), which goes down the child
 * handles to the innermost routine first. Finished and stopped routines both go through kill(),
 * which only marks the entry; compact() erases entries once no start() or tick() is on the stack,
 * so indexes and entry pointers stay valid during a run.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace qb::engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type. Returning normally lets the coroutine reach its final
    // suspend, so it counts as finished and a parent awaiting it carries on.
    throw;
  } catch (const std::exception& e) {
    Log::errorf("routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::error("routine ended by an unknown exception");
  }
}

Routine::promise_type::~promise_type() {
  // The parent's frame owns the sub-routine it waits for, so destroying the outermost frame frees
  // the whole chain.
  if (child) child.destroy();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// Returning false resumes the parent at once, so a child that never waits costs no frame.
// Otherwise the parent's promise takes the handle, and clearing it here keeps the destructor from
// freeing it too.
bool Routine::SubAwaiter::await_suspend(Handle parent) {
  child.resume();
  if (child.done()) {
    child.destroy();
    child = {};
    return false;
  }
  parent.promise().child = child;
  child = {};
  return true;
}

Routine::SubAwaiter::~SubAwaiter() {
  if (child) child.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wakeAt = Time::time() + seconds;
  p.wakeFrame = Time::frameCount() + 1;
  // advance() looks at the predicate before the time, so one left set would hide this wait.
  p.until = nullptr;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wakeAt = 0;
  p.wakeFrame = Time::frameCount() + 1;
  p.until = std::move(pred);
}

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  entries_.push_back(std::make_unique<Entry>(Entry{h, &owner, nextId_++}));
  // Entries live on the heap, so this pointer survives the vector growing when the routine starts
  // others.
  Entry* e = entries_.back().get();
  ++owner.routineCount_;
  const RoutineId id = e->id;
  ++depth_;
  e->running = true;
  h.resume();
  e->running = false;
  --depth_;
  if (!e->dead && h.done()) kill(*e);
  if (e->dead && e->h) {
    e->h.destroy();
    e->h = {};
  }
  if (depth_ == 0) compact();
  return id;
}

void RoutineScheduler::kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  if (e.owner) --e.owner->routineCount_;
  e.owner = nullptr;
  // A routine that stops itself is still on the stack: its frame goes once it suspends.
  if (!e.running && e.h) {
    e.h.destroy();
    e.h = {};
  }
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) kill(*e);
}

void RoutineScheduler::stopOwnedBy(const Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (auto& e : entries_)
    if (e->owner == &owner) kill(*e);
}

bool RoutineScheduler::advance(Routine::Handle h, double time, uint64_t frame) {
  auto& p = h.promise();
  if (p.child) {
    if (!advance(p.child, time, frame)) return false;
    p.child.destroy();
    // Cleared before the parent resumes, because the parent may await another child at once and
    // store it here.
    p.child = {};
    h.resume();
    return h.done();
  }
  if (frame < p.wakeFrame) return false;
  if (p.until) {
    if (!p.until()) return false;
    p.until = nullptr;
  } else if (time + 1e-9 < p.wakeAt) {
    // The 1e-9 slack absorbs rounding in summed frame times: a wait until 2.0 ends at
    // 1.9999999995.
    return false;
  }
  h.resume();
  return h.done();
}

void RoutineScheduler::tick(double time, uint64_t frame) {
  ++depth_;
  // Routines started during this tick are appended past n; start() has already run them to their
  // first wait, so they are first checked next tick.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (e->dead) continue;
    e->running = true;
    const bool finished = advance(e->h, time, frame);
    e->running = false;
    if (e->dead) {
      // The routine was stopped while it ran, so kill() left its frame to be destroyed here, after
      // it suspended.
      if (e->h) e->h.destroy();
      e->h = {};
    } else if (finished) {
      kill(*e);
    }
  }
  --depth_;
  if (depth_ == 0) compact();
}

void RoutineScheduler::compact() {
  std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (auto& e : entries_) n += e->dead ? 0 : 1;
  return n;
}

void RoutineScheduler::clear() {
  for (auto& e : entries_) kill(*e);
  if (depth_ == 0) compact();
}

}  // namespace qb::engine
