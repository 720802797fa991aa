#pragma once
// Pixel sizes of the pictures by name. The renderer registers each picture it draws into a
// texture, and world builders that lay out by picture size register theirs; Image's
// setNativeSize() reads it. One registry for the program (tests clear it).
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qb::engine {

class PictureRegistry {
 public:
  static PictureRegistry& instance();

  void set(std::string name, glm::ivec2 pixels);
  std::optional<glm::ivec2> size(std::string_view name) const;
  bool contains(std::string_view name) const { return size(name).has_value(); }
  void clear() { sizes_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, glm::ivec2, Hash, std::equal_to<>> sizes_;
};

}  // namespace qb::engine
