/*
 * Maps picture names to pixel sizes in one instance built on first use; setting a name again
 * replaces its size, and unknown names give nullopt.
 */
#include "engine/ui/PictureRegistry.h"

namespace qb::engine {

PictureRegistry& PictureRegistry::instance() {
  static PictureRegistry registry;
  return registry;
}

void PictureRegistry::set(std::string name, glm::ivec2 pixels) {
  sizes_.insert_or_assign(std::move(name), pixels);
}

std::optional<glm::ivec2> PictureRegistry::size(std::string_view name) const {
  auto it = sizes_.find(name);
  if (it == sizes_.end()) return std::nullopt;
  return it->second;
}

}  // namespace qb::engine
