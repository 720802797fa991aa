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

// The value as a 32-bit integer; none for a non-integer (1.5, true, "1") or one outside the
// 32-bit range.
std::optional<int32_t> jsonInt32(const nlohmann::json& v);

}  // namespace qb::engine
