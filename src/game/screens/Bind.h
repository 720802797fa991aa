#pragma once
// How a screen finds the parts its layout built: by the path of names under a root
// ("right/levelText"), the names its layout file beside it gives them. A screen lists its parts
// once, in its bindParts(), and binds them in awake(), so a template's copy binds its own
// children. A part that is missing, misplaced or lacks the component is one error line naming
// the screen and the path, and leaves its field empty (the screen checks before use) and
// complete() false; never a crash. The layout tests build every screen and require complete().
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qb::game::bind {

class Parts {
 public:
  Parts(engine::GameObject& root, std::string_view screen) : root_(root), screen_(screen) {}

  // A component of type T on the object at path, or the object itself for T = GameObject.
  template <class T>
  Parts& operator()(engine::Ref<T>& field, std::string_view path) {
    field = find<T>(path);
    return *this;
  }

  template <class T>
  T* find(std::string_view path) {
    engine::GameObject* o = root_.find(path);
    T* found = nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
      found = o;
    else
      found = o ? o->getComponent<T>() : nullptr;
    if (!found) miss(path, o != nullptr);
    return found;
  }

  bool complete() const { return missing_.empty(); }
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  void miss(std::string_view path, bool objectThere) {
    missing_.emplace_back(path);
    if (objectThere)
      engine::Log::errorf("{}: part \"{}\" lacks its component", screen_, path);
    else
      engine::Log::errorf("{}: part \"{}\" is missing from the layout", screen_, path);
  }

  engine::GameObject& root_;
  std::string screen_;
  std::vector<std::string> missing_;
};

// By child index: the screens not yet moved to named parts.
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
