#pragma once
// A node of the scene: name, tag, own active flag, parent, ordered children, a Transform and
// components. Objects are created, copied and destroyed through the Engine (or the free
// functions below, which use the current engine); the scene owns them all, everything else
// holds Ref<GameObject>. Template objects live outside the live scene: their components never
// receive hooks, and instantiate() copies them into the scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace qb::engine {

class Engine;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name, bool live);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // In the live scene (false for templates and their children).
  bool isLive() const { return live_; }

  GameObject* parent() const { return parent_; }
  // Moves this object under another (nullptr: the scene root). With worldPositionStays the
  // world pose is kept, otherwise the local values are.
  void setParent(GameObject* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // A child by a slash-separated path of names, e.g. "up/CloseButton"; nullptr if absent.
  GameObject* find(std::string_view path) const;
  // Moves on whenever a layout of the children may come out differently: a child added,
  // removed, reordered or switched on or off, or a child's rect moved or resized.
  uint64_t childStamp() const { return childStamp_; }
  void childrenChanged() { ++childStamp_; }
  int siblingIndex() const;
  void setSiblingIndex(size_t index);
  void setAsLastSibling();
  void setAsFirstSibling() { setSiblingIndex(0); }
  std::string path() const;

  Transform& transform() const { return *transform_; }
  // Swaps in a transform of another kind (RectTransform for UI objects), keeping local values.
  template <class T>
  T& useTransform() {
    auto t = std::make_unique<T>(*this);
    t->setLocalPosition(transform_->localPosition());
    t->setLocalRotation(transform_->localRotation());
    t->setLocalScale(transform_->localScale());
    T& ref = *t;
    transform_ = std::move(t);
    sceneChanged();
    for (auto& c : children_) c->transform().markStale();  // their parent's values are new
    if (parent_) parent_->childrenChanged();
    return ref;
  }

  template <class T, class... A>
  T& addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Engine& engine() const { return *engine_; }

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> c);
  void refreshActive(bool parentActive);
  void sceneChanged();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_;
  bool pendingDestroy_ = false;
  bool dying_ = false;
  GameObject* parent_ = nullptr;
  uint64_t childStamp_ = 0;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  return owner_ ? owner_->getComponent<T>() : nullptr;
}

}  // namespace qb::engine
