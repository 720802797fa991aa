/*
 * Turns save text into hexadecimal ciphertext and back. An object exists only once create has
 * accepted the key, so encrypt and decrypt do not check it again. Decrypt undoes the steps in
 * reverse order and stops at the first that fails, leaving its reason in error.
 */
#include "game/state/SaveCipher.h"

#include <vector>

#include "engine/storage/Hex.h"

namespace qb::game {

std::optional<SaveCipher> SaveCipher::create(std::string_view keyString, std::string& error) {
  if (keyString.size() != 8) {
    error = "the save cipher key must be 8 ASCII characters";
    return std::nullopt;
  }
  for (char c : keyString)
    if (static_cast<unsigned char>(c) > 0x7F) {
      error = "the save cipher key must be 8 ASCII characters";
      return std::nullopt;
    }
  auto des = engine::DesCbc::create(keyString, error);
  if (!des) return std::nullopt;
  return SaveCipher(*des);
}

std::string SaveCipher::encrypt(std::string_view text) const {
  auto bytes = des_.encrypt({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  return engine::toHexUpper(bytes);
}

std::optional<std::string> SaveCipher::decrypt(std::string_view hexText, std::string& error) const {
  std::vector<uint8_t> cipher, plain;
  if (!engine::fromHex(hexText, cipher, error)) return std::nullopt;
  if (!des_.decrypt(cipher, plain, error)) return std::nullopt;
  std::string text(plain.begin(), plain.end());
  // A wrong key can still produce valid padding by chance; this check catches most such garbage
  // before it is parsed.
  if (!isValidUtf8(text)) {
    error = "the deciphered text is not UTF-8";
    return std::nullopt;
  }
  return text;
}

bool isValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int n;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // i + n is the index of the last continuation byte, so a sequence cut off by the end is
    // refused before it is read.
    if (i + static_cast<size_t>(n) >= s.size()) return false;
    for (int k = 1; k <= n; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3F);
    }
    // Indexed by n, the smallest value needing that many continuation bytes: C0 80 decodes to 0,
    // below 0x80, and is refused.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace qb::game
