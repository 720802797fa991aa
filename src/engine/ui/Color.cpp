/*
 * Converts hexadecimal colour text to floats, checking length, then the leading #, then each digit
 * pair, and giving up at the first mismatch.
 */
#include "engine/ui/Color.h"

#include "engine/core/Log.h"

namespace qb::engine {

namespace {
// Returns -1 for a character that is not a hexadecimal digit.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<glm::vec4> parseHtmlColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  glm::vec4 out(1.0f);
  const int channels = text.size() == 9 ? 4 : 3;
  // Channel i has its digits at 1 + 2i and 2 + 2i, after the #. In "#FF8000" green is 80, so 8 *
  // 16 + 0 = 128, and 128 / 255 is about 0.502. Alpha keeps its initial 1 when only three channels
  // are read.
  for (int i = 0; i < channels; ++i) {
    const int hi = hexDigit(text[1 + 2 * i]);
    const int lo = hexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return out;
}

glm::vec4 parseHtmlColorOr(std::string_view text, const glm::vec4& fallback) {
  if (auto c = parseHtmlColor(text)) return *c;
  Log::errorf("bad colour text \"{}\"", text);
  return fallback;
}

}  // namespace qb::engine
