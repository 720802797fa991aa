#pragma once
// The engine: owns the scene (live objects and templates), time, routines, tweens and the
// systems that later layers plug in (physics, UI events, audio, rendering).
//
// One frame, Engine::frame(dt), in this order:
//   1. time advances (the clock moves by dt; deltaTime = min(real delta, 1/3 s) x timeScale)
//   2. systems' input()            UI pointer, taps, joystick
//   3. pending start() calls
//   4. fixed steps while the accumulator holds Time::fixedDeltaTime:
//        every fixedUpdate(), then systems' physicsStep() with its contact events
//   5. pending start() calls (components created during the fixed steps), then every update()
//   6. routines
//   7. tweens
//   8. end-of-frame destruction (destroy())
//   9. systems' render()
// With more than one step per frame, 1 to 8 repeat and 9 runs once; the platform's events
// reach the first step, the others run as frames without new events.
// Components take part in 4 and 5 while enabled and active in the hierarchy, in the order they
// were added to the live scene; those added during a phase join in the next frame.
// Exactly one engine is current at a time (the last one constructed and still alive); game
// code reaches it through Engine::current() and the free helpers in this header.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace qb::engine {

class Engine;

// A layer that hooks into the frame (physics, UI events, audio, renderer).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void input() {}
  virtual void physicsStep(float) {}
  virtual void render() {}
};

class Engine {
 public:
  // Without a clock the engine uses a ManualClock that frame(dt) advances (headless runs).
  explicit Engine(std::unique_ptr<Clock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Moves on whenever the scene's shape may have changed: an object made or destroyed, moved
  // to another parent or place among its siblings, switched on or off, its transform swapped,
  // a component added or switched on or off, a drawn part's look set. Poses are not counted:
  // Transform::watchedWrites() counts those a reader asked to watch.
  uint64_t sceneRevision() const { return sceneRevision_; }
  void sceneChanged() { ++sceneRevision_; }

  static Engine& current();
  static Engine* currentOrNull();

  // A new live object, active, under parent (or at the root). Under a template parent the new
  // object belongs to that template.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // A new template root, outside the live scene.
  GameObject& createTemplate(std::string name);
  // Deep copy of an object tree with all components into the live scene under parent; local
  // values are kept. Components of active copies get awake() and onEnable() at once.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& instantiate(const GameObject& original, const glm::vec3& position,
                          const glm::quat& rotation, GameObject* parent = nullptr);
  // At the end of this frame.
  void destroy(GameObject& obj);
  // Now: onDisable (if active), onDestroy, then every Ref to the tree reads empty.
  void destroyImmediate(GameObject& obj);

  // A dt that is not finite and positive is refused (logged once, the frame not run): with a
  // manual clock time would stand still or turn NaN. A real clock takes its time from itself.
  void frame(double dt);
  // Frames refused so far.
  uint64_t refusedFrames() const { return refusedFrames_; }
  // Steps frames of dt until `seconds` of clock time have passed.
  void run(double seconds, double dt = 1.0 / 60.0);

  // A root object by path, "Canvas/MainUI/start"; nullptr if absent.
  GameObject* find(std::string_view path) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& templates() const { return templates_; }
  size_t objectCount() const;

  const TimeState& time() const { return time_; }
  // Clamped to 0 and up; takes effect from the next frame.
  void setTimeScale(double scale) { time_.timeScale = scale > 0 ? scale : 0; }
  // Game steps per frame (1..4): fast-forward that plays exactly as the steps of more frames
  // would. A frozen game (time scale 0) takes one step. Rendering stays once a frame.
  void setStepsPerFrame(int steps) { stepsPerFrame_ = std::clamp(steps, 1, 4); }
  int stepsPerFrame() const { return stepsPerFrame_; }
  // Whether anything may ever draw this scene (true unless a headless run says otherwise);
  // without a viewer, effects skip the work only a viewer would see.
  void setSceneViewed(bool viewed) { sceneViewed_ = viewed; }
  bool sceneViewed() const { return sceneViewed_; }
  Clock& clock() { return *clock_; }
  RoutineScheduler& routines() { return routines_; }
  TweenManager& tweens() { return tweens_; }

  template <class T, class... A>
  T& addSystem(A&&... args) {
    systems_.push_back(std::make_unique<T>(std::forward<A>(args)...));
    return static_cast<T&>(*systems_.back());
  }
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class Component;
  void registerComponent(Component& c);
  // awake() if it has not run, then onEnable() if enabled and not yet told.
  void notifyActive(Component& c);
  void activateTree(GameObject& root);
  void deactivateTree(GameObject& root);
  void runPendingStarts();
  void adopt(std::unique_ptr<GameObject> obj, GameObject* parent);
  std::unique_ptr<GameObject> cloneTree(const GameObject& src, bool live);
  void registerTree(GameObject& obj);
  void destroyTree(GameObject& obj);
  void compactHookLists();
  // realDelta: the clock's own move in this step, for the real-time tweens.
  void step(double realtime, double raw, double realDelta);

  std::unique_ptr<Clock> clock_;
  TimeState time_;
  double lastClock_ = 0;
  double realOffset_ = 0;  // real time the extra steps added
  int stepsPerFrame_ = 1;
  uint64_t refusedFrames_ = 0;
  uint64_t sceneRevision_ = 0;
  bool acceptsFrameTime(double dt) const;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  bool sceneViewed_ = true;
  RoutineScheduler routines_;
  TweenManager tweens_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  // Live components by the hook they need, in the order they joined; destroyed ones leave a
  // null slot until the end of the frame.
  struct HookList {
    std::vector<Component*> items;
    bool holes = false;
    void add(Component* c, size_t& slot);
    void remove(size_t& slot);
    void compact(size_t Component::*slot);
  };
  HookList starts_, updaters_, fixedUpdaters_;
  std::vector<Ref<GameObject>> destroyQueue_, doomed_;
  Engine* previous_ = nullptr;
};

// Shorthands on the current engine.
GameObject& createObject(std::string name, GameObject* parent = nullptr);
GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
void destroy(GameObject& obj);
void destroyImmediate(GameObject& obj);

}  // namespace qb::engine
