#pragma once
// A walking path: the path object's children are its waypoints, in walking order; rList holds
// the jitter radius of each.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace qb::game {

class Path : public engine::ComponentOf<Path> {
 public:
  std::vector<engine::Ref<engine::GameObject>> list;
  std::vector<float> rList;

  void awake() override {
    list.clear();
    for (auto& c : gameObject().children()) list.emplace_back(c.get());
  }
};

}  // namespace qb::game
