// The hex reader behind every save entry: whatever text comes in, it reads the whole pairs or
// refuses with a reason, and what it reads writes back as the same digits in upper case.
// Run: build-fuzz/tools/fuzz/qb_fuzz_hex [corpus folder]
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Hex.h"

using namespace qb::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<uint8_t> bytes;
  std::string error;
  if (fromHex(text, bytes, error)) {
    if (bytes.size() != size / 2) std::abort();
    const std::string upper = toHexUpper(bytes);
    for (size_t i = 0; i < upper.size(); ++i)
      if (upper[i] != std::toupper(static_cast<unsigned char>(text[i]))) std::abort();
  } else if (!bytes.empty() || error.empty()) {
    std::abort();
  }

  // Any bytes written as hex read back as the same bytes.
  const std::vector<uint8_t> raw(data, data + size);
  const std::string hex = toHexUpper(raw);
  std::vector<uint8_t> back;
  if (hex.size() != 2 * size || !fromHex(hex, back, error) || back != raw) std::abort();
  return 0;
}
