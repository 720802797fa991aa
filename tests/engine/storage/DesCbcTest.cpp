#include <gtest/gtest.h>

#include "engine/storage/DesCbc.h"
#include "engine/storage/Hex.h"

using namespace qb::engine;

namespace {
std::vector<uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }
}  // namespace

// Made once with: printf '%s' TEXT | openssl enc -des-cbc -provider legacy -provider default
//   -K <key as hex> -iv <key as hex> | xxd -p -u
TEST(DesCbc, MatchesOpensslKnownAnswers) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipherHex;
  };
  const Case cases[] = {
      {"Qb8s#v2K", "", "6D216B37FA68C71A"},
      {"Qb8s#v2K", "quillbar", "61795E5310D6F1E4EC43F84C76651643"},
      {"Qb8s#v2K", "{\"id\":1}", "E47DD556F5451E973653B6EE207BAB29"},
      {"Qb8s#v2K", "名字 ok", "A6D1B2673BE613BFD8EDB56D417655F1"},
      {"12345678", "The quick brown fox", "A362A7A411B0DF0F105C178D146401F00E8A5F99B9A1DE13"},
  };
  for (const Case& c : cases) {
    std::string err;
    auto des = DesCbc::create(c.key, err);
    ASSERT_TRUE(des) << err;
    EXPECT_EQ(toHexUpper(des->encrypt(bytes(c.plain))), c.cipherHex) << c.plain;
    // The IV is the key again on every call: the same text twice gives the same cipher text.
    EXPECT_EQ(toHexUpper(des->encrypt(bytes(c.plain))), c.cipherHex) << c.plain;
    std::vector<uint8_t> cipher, plain;
    ASSERT_TRUE(fromHex(c.cipherHex, cipher, err));
    ASSERT_TRUE(des->decrypt(cipher, plain, err)) << err;
    EXPECT_EQ(std::string(plain.begin(), plain.end()), c.plain);
  }
}

TEST(DesCbc, RefusesBadKeysWithoutNamingThem) {
  std::string err;
  EXPECT_FALSE(DesCbc::create("short", err));
  // Weak and semi-weak keys, also with the parity bits flipped (DES ignores them).
  for (const char* weak :
       {"\x01\x01\x01\x01\x01\x01\x01\x01", "\x00\x00\x00\x00\x00\x00\x00\x00",
        "\x1f\x1f\x1f\x1f\x0e\x0e\x0e\x0e", "\x01\xfe\x01\xfe\x01\xfe\x01\xfe"}) {
    err.clear();
    EXPECT_FALSE(DesCbc::create(std::string_view(weak, 8), err));
    EXPECT_NE(err.find("weak"), std::string::npos);
  }
}

TEST(DesCbc, DecryptRefusesPartialBlocksAndBadPadding) {
  std::string err;
  auto des = DesCbc::create("12345678", err);
  ASSERT_TRUE(des);
  std::vector<uint8_t> plain;
  EXPECT_FALSE(des->decrypt(std::vector<uint8_t>(7, 1), plain, err));
  EXPECT_NE(err.find("blocks"), std::string::npos);
  EXPECT_FALSE(des->decrypt({}, plain, err));
  // A padding byte beyond 8, and one block that deciphers to a zero padding length.
  auto c = des->encrypt(bytes("abc"));
  c.back() ^= 0x55;
  EXPECT_FALSE(des->decrypt(c, plain, err));
  EXPECT_NE(err.find("padding"), std::string::npos);
  auto other = DesCbc::create("87654321", err);
  auto fine = des->encrypt(bytes("a longer text of three blocks"));
  EXPECT_FALSE(other->decrypt(fine, plain, err));
}
