/*
 * Keeps the scene tree consistent while objects gain components, switch on or off, change parent
 * or change order. An object without a parent sits in the engine's root list if live, or in its
 * template list if not; otherwise its parent's child list owns it. Structural edits tell the
 * engine the scene changed, and those that affect a parent's children also advance that parent's
 * stamp. Live objects hand activation to the engine, while templates stop at their own flags and
 * links.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"

namespace qb::engine {

GameObject::GameObject(Engine& engine, std::string name, bool live)
    : engine_(&engine),
      name_(std::move(name)),
      activeInHierarchy_(live),
      live_(live),
      transform_(std::make_unique<Transform>(*this)) {
  engine.sceneChanged();
}

GameObject::~GameObject() { engine_->sceneChanged(); }

void GameObject::sceneChanged() { engine_->sceneChanged(); }

void GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.owner_ = this;
  engine_->sceneChanged();
  components_.push_back(std::move(c));
  // A template's component is stored with its owner set but is never registered here, so it stays
  // out of the live scene.
  if (!live_) return;
  engine_->registerComponent(ref);
  if (activeInHierarchy_) engine_->notifyActive(ref);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->sceneChanged();
  if (parent_) parent_->childrenChanged();
  if (!live_) return;
  // Under an inactive parent only the own flag changes, since the effective state is false either
  // way.
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  if (parentActive && active)
    engine_->activateTree(*this);
  else if (parentActive && !active)
    engine_->deactivateTree(*this);
}

// Works top-down: each child reads the value just computed for its parent, so one inactive
// ancestor turns off the whole subtree.
void GameObject::refreshActive(bool parentActive) {
  activeInHierarchy_ = live_ && parentActive && activeSelf_;
  for (auto& c : children_) c->refreshActive(activeInHierarchy_);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  assert(!parent || parent->live_ == live_);
  engine_->sceneChanged();
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose derives from the parent chain, so it must be read before the links change.
  const glm::vec3 pos = transform_->position();
  const glm::quat rot = transform_->rotation();
  const bool wasActive = activeInHierarchy_;

  auto& from = parent_ ? parent_->children_ : (live_ ? engine_->roots_ : engine_->templates_);
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  // Holds ownership across the move; erasing the list entry while it still owned the object would
  // destroy it.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  if (parent_) parent_->childrenChanged();
  parent_ = parent;
  if (parent) parent->childrenChanged();
  auto& to = parent ? parent->children_ : (live_ ? engine_->roots_ : engine_->templates_);
  to.push_back(std::move(self));
  transform_->markStale();  // a new chain above it

  if (worldPositionStays) {
    transform_->setPosition(pos);
    transform_->setRotation(rot);
  }
  if (!live_) return;
  const bool nowActive = (parent ? parent->activeInHierarchy_ : true) && activeSelf_;
  if (nowActive && !wasActive) engine_->activateTree(*this);
  if (!nowActive && wasActive) engine_->deactivateTree(*this);
}

// An empty path yields this object, and among children sharing a name the first in order wins.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::setSiblingIndex(size_t index) {
  engine_->sceneChanged();
  auto& s = parent_ ? parent_->children_ : (live_ ? engine_->roots_ : engine_->templates_);
  auto it = std::find_if(s.begin(), s.end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  s.erase(it);
  // Clamped after removal, so the index counts the other siblings: moving A to 2 in A, B, C, D
  // gives B, C, A, D.
  index = std::min(index, s.size());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  if (parent_) parent_->childrenChanged();
}

void GameObject::setAsLastSibling() { setSiblingIndex(SIZE_MAX); }

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

}  // namespace qb::engine
