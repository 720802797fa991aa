#pragma once
// Binding a panel's elements by child index, as the world builder lays them out. A slip in the
// layout shows as one error line naming the panel and the index path, and a null binding that
// the panel checks before use; never a crash.
#include <initializer_list>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qb::game::bind {

inline engine::GameObject* childAt(engine::GameObject& root, std::initializer_list<int> path) {
  engine::GameObject* o = &root;
  for (int i : path) {
    o = o->child(static_cast<size_t>(i));
    if (!o) return nullptr;
  }
  return o;
}

inline std::string pathText(std::initializer_list<int> path) {
  std::string s;
  for (int i : path) {
    if (!s.empty()) s.push_back('/');
    s.append(std::to_string(i));
  }
  return s;
}

template <class T>
T* at(engine::GameObject& root, std::initializer_list<int> path, const char* what) {
  engine::GameObject* o = childAt(root, path);
  T* c = o ? o->getComponent<T>() : nullptr;
  if (!c)
    engine::Log::errorf("{}: child {} is missing or not a {}", root.name(), pathText(path), what);
  return c;
}

inline engine::GameObject* object(engine::GameObject& root, std::initializer_list<int> path) {
  engine::GameObject* o = childAt(root, path);
  if (!o) engine::Log::errorf("{}: child {} is missing", root.name(), pathText(path));
  return o;
}

}  // namespace qb::game::bind
