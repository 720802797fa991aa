#pragma once
// Writes RGBA pixels (top row first) as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace qb::render {

// False, with the reason in error when given, when the picture or any write of it fails.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error = nullptr);

}  // namespace qb::render
