#pragma once
// An axis-aligned rectangle by its corners; screen rects are pixels, origin bottom-left, y up.
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace qb::engine {

struct Rect {
  glm::vec2 min{0};
  glm::vec2 max{0};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  // Edges count as inside so that touching neighbours both take a point on the seam.
  bool contains(const glm::vec2& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  Rect intersect(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace qb::engine
