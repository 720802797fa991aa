/*
 * Checks that bytes and hex text convert both ways, and that bad text is refused with its length
 * or the place of the first bad character.
 */
#include <gtest/gtest.h>

#include "engine/storage/Hex.h"

using namespace qb::engine;

TEST(Hex, WritesUppercasePairsAndReadsEitherCase) {
  const std::vector<uint8_t> bytes{0x00, 0x0f, 0xa5, 0xff};
  EXPECT_EQ(toHexUpper(bytes), "000FA5FF");
  std::string err;
  std::vector<uint8_t> out;
  ASSERT_TRUE(fromHex("000fA5Ff", out, err));
  EXPECT_EQ(out, bytes);
}

TEST(Hex, OddLengthAndNonHexAreRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"ABC", "odd length (3 characters)"},
      {"A", "odd length (1 characters)"},
      {"0G", "at character 1"},
      {"G0", "at character 0"},
      {"12 4", "at character 2"},
      {"1-", "at character 1"},
  };
  for (const Case& c : cases) {
    std::string err;
    // Starts filled, so the emptiness check below proves that a refused text clears the output.
    std::vector<uint8_t> out{1, 2};
    EXPECT_FALSE(fromHex(c.text, out, err)) << c.text;
    EXPECT_TRUE(out.empty());
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.text << " -> " << err;
  }
  // Empty text has an even length of zero and reads as no bytes.
  std::string err;
  std::vector<uint8_t> out;
  EXPECT_TRUE(fromHex("", out, err));
  EXPECT_TRUE(out.empty());
}
