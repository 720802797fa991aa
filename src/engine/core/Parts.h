#pragma once
// How a component finds the parts its layout built: by the path of names under a root
// ("right/levelText"), the names the layout gives them. A screen lists its parts once, in its
// bindParts(), and binds them in awake(), so a template's copy binds its own children. A part
// that is missing, misplaced or lacks the component is one error line naming the screen and
// the path, and leaves its field empty (the screen checks before use) and complete() false;
// never a crash. The game's binding test builds every screen and requires complete().
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qb::engine::bind {

class Parts {
 public:
  Parts(GameObject& root, std::string_view screen) : root_(root), screen_(screen) {}

  // A component of type T on the object at path, or the object itself for T = GameObject.
  template <class T>
  Parts& operator()(Ref<T>& field, std::string_view path) {
    field = find<T>(path);
    return *this;
  }

  template <class T>
  T* find(std::string_view path) {
    GameObject* o = root_.find(path);
    T* found = nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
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
      Log::errorf("{}: part \"{}\" lacks its component", screen_, path);
    else
      Log::errorf("{}: part \"{}\" is missing from the layout", screen_, path);
  }

  GameObject& root_;
  std::string screen_;
  std::vector<std::string> missing_;
};

}  // namespace qb::engine::bind
