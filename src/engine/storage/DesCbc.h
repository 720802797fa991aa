#pragma once
// DES (FIPS 46-3) in CBC mode with PKCS#7 padding, the key bytes also serving as the IV.
// A DesCbc holds the key schedule, so a cipher made once serves every save and load; copies
// share the schedule, which never changes once made.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb::engine {

class DesCbc {
 public:
  static constexpr size_t kBlock = 8;

  // The cipher for an 8-byte key, or none with a reason: a key of another length or one of
  // DES's weak and semi-weak keys. The reason never repeats the key.
  static std::optional<DesCbc> create(std::string_view key, std::string& error);

  // Pads to whole blocks (1..8 bytes of padding, each holding the padding length).
  std::vector<uint8_t> encrypt(std::span<const uint8_t> plain) const;
  // False with a short reason for a length that is not whole blocks or bad padding.
  bool decrypt(std::span<const uint8_t> cipher, std::vector<uint8_t>& plain,
               std::string& error) const;

 private:
  struct Key;  // the library's key schedule stays out of this header
  explicit DesCbc(std::shared_ptr<const Key> key) : key_(std::move(key)) {}
  std::shared_ptr<const Key> key_;
};

}  // namespace qb::engine
