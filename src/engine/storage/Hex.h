#pragma once
// Hexadecimal text of bytes: written as uppercase digit pairs without separators; read with
// either case. Only whole pairs read: an odd last character is refused.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qb::engine {

std::string toHexUpper(std::span<const uint8_t> bytes);

// False, with a short reason in error, when a pair holds a character that is not a hex digit
// or the text has an odd length.
bool fromHex(std::string_view text, std::vector<uint8_t>& out, std::string& error);

}  // namespace qb::engine
