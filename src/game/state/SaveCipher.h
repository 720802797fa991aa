#pragma once
// The save entry's text: the save text as UTF-8, DES-CBC with the 8-character key string as
// key and IV, PKCS#7 padding, uppercase hexadecimal. Built once from the configured key.
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/DesCbc.h"

namespace qb::game {

class SaveCipher {
 public:
  // None, with a one-line reason that never repeats the key, for a key that is not 8 ASCII
  // characters or is a weak DES key.
  static std::optional<SaveCipher> create(std::string_view keyString, std::string& error);

  std::string encrypt(std::string_view text) const;
  // None, with a one-line reason, for text that is not hexadecimal, not whole blocks, badly
  // padded or not UTF-8. Either case of hex digit reads; an odd length is refused.
  std::optional<std::string> decrypt(std::string_view hexText, std::string& error) const;

 private:
  explicit SaveCipher(engine::DesCbc des) : des_(des) {}
  engine::DesCbc des_;
};

// Well-formed UTF-8 (no overlong forms, surrogates or values beyond U+10FFFF).
bool isValidUtf8(std::string_view s);

}  // namespace qb::game
