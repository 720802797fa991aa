#pragma once
// Lists of the UI components of one kind that are enabled and active, kept by their
// onEnable/onDisable, so per-frame work (joystick reports, layouts, canvas sizing) needs no
// walk of the whole tree. Components of every live engine share a list; users filter by engine.
#include <algorithm>
#include <vector>

namespace qb::engine::ui {

// Never destroyed, so components that outlive static destruction can still leave it.
template <class T>
std::vector<T*>& liveList() {
  static auto* list = new std::vector<T*>();
  return *list;
}

template <class T>
void addLive(T* c) {
  auto& l = liveList<T>();
  if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
}

template <class T>
void removeLive(T* c) {
  std::erase(liveList<T>(), c);
}

}  // namespace qb::engine::ui
