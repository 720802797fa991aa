#include "engine/storage/DesCbc.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <array>

namespace qb::engine {

struct DesCbc::Key {
  des_ctx ctx{};
  std::array<uint8_t, kBlock> iv{};
};

namespace {
// Exact nettle_cipher_func signatures, so no call goes through a cast function pointer.
void encryptBlocks(const void* ctx, size_t n, uint8_t* dst, const uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(ctx), n, dst, src);
}
void decryptBlocks(const void* ctx, size_t n, uint8_t* dst, const uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), n, dst, src);
}
}  // namespace

std::optional<DesCbc> DesCbc::create(std::string_view key, std::string& error) {
  if (key.size() != kBlock) {
    error = "the cipher key must be 8 bytes long";
    return std::nullopt;
  }
  auto k = std::make_shared<Key>();
  std::copy(key.begin(), key.end(), k->iv.begin());
  // nettle ignores the parity bits and reports weak (and semi-weak) keys by returning 0.
  if (!des_set_key(&k->ctx, k->iv.data())) {
    error = "the cipher key is a weak DES key";
    return std::nullopt;
  }
  return DesCbc(std::move(k));
}

std::vector<uint8_t> DesCbc::encrypt(std::span<const uint8_t> plain) const {
  const size_t pad = kBlock - plain.size() % kBlock;
  std::vector<uint8_t> buf(plain.size() + pad, static_cast<uint8_t>(pad));
  std::copy(plain.begin(), plain.end(), buf.begin());
  // nettle advances the IV in place: work on a copy so the next call starts from the key.
  auto iv = key_->iv;
  cbc_encrypt(&key_->ctx, encryptBlocks, kBlock, iv.data(), buf.size(), buf.data(), buf.data());
  return buf;
}

bool DesCbc::decrypt(std::span<const uint8_t> cipher, std::vector<uint8_t>& plain,
                     std::string& error) const {
  if (cipher.empty() || cipher.size() % kBlock != 0) {
    error = "the cipher text is not a whole number of 8-byte blocks";
    return false;
  }
  plain.resize(cipher.size());
  auto iv = key_->iv;
  cbc_decrypt(&key_->ctx, decryptBlocks, kBlock, iv.data(), cipher.size(), plain.data(),
              cipher.data());
  const uint8_t pad = plain.back();
  bool ok = pad >= 1 && pad <= kBlock;
  for (size_t i = 0; ok && i < pad; ++i) ok = plain[plain.size() - 1 - i] == pad;
  if (!ok) {
    plain.clear();
    error = "bad padding after deciphering (wrong key or damaged text)";
    return false;
  }
  plain.resize(plain.size() - pad);
  return true;
}

}  // namespace qb::engine
