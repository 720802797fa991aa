#pragma once
// Behaviour attached to a GameObject. Hooks, in the order the engine calls them:
//   constructor   when the component is made (register with game services here)
//   awake()       once: when added to an active object, or when its object first becomes
//                 active in the hierarchy; bind children by index or path here, since it runs
//                 again on every copy made by instantiate
//   onEnable()    each time it becomes enabled and active in the hierarchy
//   start()       once, before its first fixedUpdate or update
//   fixedUpdate() every fixed step (Time::fixedDeltaTime), before the physics step
//   onCollisionEnter(c)  when a contact with another body begins (after the physics step)
//   update()      every frame while enabled and active in the hierarchy
//   onTap()       a pointer tap on the object's collider that no UI element took
//   onDisable()   when disabled, deactivated, or before onDestroy
//   onDestroy()   once, when its object is destroyed (only if awake() ran)
// Components are copyable: derive from ComponentOf<Self> to get clone(). A component never
// stores references into its own object tree except through bindings made in awake().
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/Collision.h"
#include "engine/core/Object.h"

namespace qb::engine {

class GameObject;
class Transform;
class Routine;
using RoutineId = uint64_t;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  virtual std::unique_ptr<Component> clone() const = 0;

  // Which of start/update/fixedUpdate this class overrides; the engine only calls those.
  enum Hook : uint8_t { kHookStart = 1, kHookUpdate = 2, kHookFixedUpdate = 4 };
  virtual uint8_t hooks() const { return kHookStart | kHookUpdate | kHookFixedUpdate; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onTap() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Starts a routine owned by this component: it runs at once up to its first wait, then
  // resumes in the routine phase of later frames. It ends when it returns, when stopped, or
  // when this component's object is deactivated or destroyed.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const;

 protected:
  // What this component shows changed: the engine's scene revision moves on (see Engine.h).
  void sceneChanged() const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;   // onEnable ran and onDisable has not yet
  bool live_ = false;             // in the scene, not in a template
  size_t startIndex_ = SIZE_MAX;  // slots in the engine's hook lists, SIZE_MAX when absent
  size_t updateIndex_ = SIZE_MAX;
  size_t fixedIndex_ = SIZE_MAX;
  int routineCount_ = 0;
};

// CRTP helper that gives a component its clone() and tells the engine which per-frame hooks it
// overrides (a hook the class does not declare resolves to Component's own), so parts that only
// carry data, such as meshes and colliders, cost nothing per frame.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  uint8_t hooks() const override {
    using Plain = void (Component::*)();
    uint8_t h = 0;
    if (!std::is_same_v<decltype(&Derived::start), Plain>) h |= Component::kHookStart;
    if (!std::is_same_v<decltype(&Derived::update), Plain>) h |= Component::kHookUpdate;
    if (!std::is_same_v<decltype(&Derived::fixedUpdate), Plain>) h |= Component::kHookFixedUpdate;
    return h;
  }
};

}  // namespace qb::engine
