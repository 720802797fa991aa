#pragma once
// Small pieces of JSON text for writers that emit their keys in a fixed order themselves
// (nlohmann::json's objects sort their keys), and strict number reading for readers.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace qb::engine {

// Appends s as a JSON string literal. Bytes from 0x80 on pass through unchanged (UTF-8 text).
void appendJsonString(std::string& out, std::string_view s);

// One whole JSON document; none, with a one-line reason naming the byte where reading stopped,
// for malformed text, for text that stops early, and for anything after the document but
// blanks (a second value, NUL bytes, garbage).
std::optional<nlohmann::json> parseJsonDocument(std::string_view text, std::string& error);

// The value as a 32-bit integer; none for a non-integer (1.5, true, "1") or one outside the
// 32-bit range.
std::optional<int32_t> jsonInt32(const nlohmann::json& v);

}  // namespace qb::engine
