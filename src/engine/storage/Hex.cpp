/*
 * Converts bytes to hexadecimal text and back, high half of the byte first in both directions, so
 * fromHex() undoes toHexUpper().
 */
#include "engine/storage/Hex.h"

#include <fmt/format.h>

namespace qb::engine {
namespace {
// Returns -1 for a character that is no digit, which no digit value (0 to 15) can equal.
int digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::string toHexUpper(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(bytes.size() * 2, '0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0xF];
  }
  return out;
}

bool fromHex(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
  if (text.size() % 2 != 0) {
    // Half a byte is a cut or a stray character, not something to drop quietly.
    error = fmt::format("hexadecimal text of odd length ({} characters)", text.size());
    out.clear();
    return false;
  }
  const size_t n = text.size() / 2;
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    int hi = digit(text[2 * i]), lo = digit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) {
      // Names the first bad character: at i = 2, "G0" reports 4 and "0G" reports 5.
      error = fmt::format("not hexadecimal text (at character {})", hi < 0 ? 2 * i : 2 * i + 1);
      // A failure leaves no half-filled result behind.
      out.clear();
      return false;
    }
    // "3f" gives 3 << 4 | 15, which is 63.
    out[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return true;
}

}  // namespace qb::engine
