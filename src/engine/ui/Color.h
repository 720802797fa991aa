#pragma once
// Colours from text: "#RRGGBBAA" or "#RRGGBB" (alpha 1), hexadecimal digits in either case,
// to RGBA in 0..1. Anything else is an error result, never a crash.
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace qb::engine {

std::optional<glm::vec4> parseHtmlColor(std::string_view text);
// The parsed colour, or the fallback with an error line naming the bad text.
glm::vec4 parseHtmlColorOr(std::string_view text, const glm::vec4& fallback);

}  // namespace qb::engine
