#pragma once
// Hexadecimal text of bytes: written as uppercase digit pairs without separators; read with
// either case. Reading stops at the last whole pair, so an odd trailing character is ignored.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qb::engine {

std::string toHexUpper(std::span<const uint8_t> bytes);

// False, with a short reason in error, when a pair holds a character that is not a hex digit.
bool fromHex(std::string_view text, std::vector<uint8_t>& out, std::string& error);

}  // namespace qb::engine
