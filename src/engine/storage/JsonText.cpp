/*
 * Writes JSON string literals, parses a text as exactly one document and narrows numbers without
 * wrapping. The functions share no state. Parser exceptions end in parseJsonDocument(), which
 * turns them into a reason and an empty result.
 */
#include "engine/storage/JsonText.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace qb::engine {

void appendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : s) {
    // Where char is signed, bytes from 0x80 on would be negative and fall into the
    // control-character branch below.
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

std::optional<nlohmann::json> parseJsonDocument(std::string_view text, std::string& error) {
  // The reader takes a NUL byte for the end of its input and would call what follows read;
  // no JSON text holds one, so the document ends before it and the NUL is refused below.
  const size_t nul = text.find('\0');
  // Without a NUL, nul is npos and substr takes the whole text.
  const std::string_view doc = text.substr(0, nul);
  try {
    nlohmann::json j = nlohmann::json::parse(doc.begin(), doc.end());
    // A valid document followed by a NUL is still refused.
    if (nul == std::string_view::npos) return j;
    error = fmt::format("bytes after the JSON text (at byte {})", nul);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts from 1 and points just past the character that stopped the reader.
    const size_t at = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, doc.size());
    const std::string_view what(e.what());
    if (nul != std::string_view::npos && at >= doc.size())
      error = fmt::format("a NUL byte inside the JSON text (at byte {})", nul);
    else if (what.find("unexpected end of input") != std::string_view::npos || at >= doc.size())
      error = fmt::format("the JSON text stops early (at byte {})", doc.size());
    else if (what.find("expected end of input") != std::string_view::npos)
      error = fmt::format("bytes after the JSON text (at byte {})", at);
    else
      error = fmt::format("not JSON text (at byte {})", at);
  } catch (const nlohmann::json::exception& e) {
    error = fmt::format("not JSON text ({})", e.id);
  }
  return std::nullopt;
}

std::optional<int32_t> jsonInt32(const nlohmann::json& v) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  // The parser stores non-negative integers as unsigned, and is_number_integer() is true for those
  // too, so this test must come first.
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    // Compared before narrowing: 4294967297 would otherwise come out as 1.
    if (u > static_cast<uint64_t>(hi)) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i < lo || i > hi) return std::nullopt;
    return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

}  // namespace qb::engine
