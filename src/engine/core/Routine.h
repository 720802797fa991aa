#pragma once
// Routines: C++20 coroutines owned by a component (Component::startRoutine).
//   Routine spawnLoop() { while (true) { spawn(); co_await wait(2.0); } }
// A routine runs at once up to its first co_await. `co_await wait(s)` resumes it in the routine
// phase of the first later frame whose game time has reached the wait's start + s (at least
// one frame later, even for 0); `co_await nextFrame()` resumes it in the next frame;
// `co_await waitUntil(pred)` in the first later frame where pred() holds; `co_await other()`
// runs another routine to its end first. It dies with its owner (destroyed or deactivated).
// g++ 12 double-frees a capturing lambda created inside a co_await expression: name the lambda
// first, then await.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The web build's libc++ has them only under std::experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qb::engine {

class Component;
using RoutineId = uint64_t;

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~promise_type();

    double wakeAt = 0;
    uint64_t wakeFrame = 0;
    std::function<bool()> until;
    std::coroutine_handle<promise_type> child;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  struct SubAwaiter {
    Handle child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
    ~SubAwaiter();
  };
  SubAwaiter operator co_await() && { return SubAwaiter{release()}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds}; }
inline WaitSeconds nextFrame() { return {0.0}; }
inline WaitUntil waitUntil(std::function<bool()> pred) { return {std::move(pred)}; }

// Owned by the Engine; drives every live routine once per frame, in start order.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineId start(Component& owner, Routine routine);
  void stop(RoutineId id);
  void stopOwnedBy(const Component& owner);
  void tick(double time, uint64_t frame);
  size_t count() const;
  void clear();

 private:
  struct Entry {
    Routine::Handle h;
    Component* owner;
    RoutineId id;
    bool dead = false;
    bool running = false;
  };
  void kill(Entry& e);
  // Resumes h (or its innermost sub-routine) if its wait is over; true once h has finished.
  static bool advance(Routine::Handle h, double time, uint64_t frame);
  void compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 1;
  int depth_ = 0;
};

}  // namespace qb::engine
