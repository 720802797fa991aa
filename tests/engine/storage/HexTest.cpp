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

TEST(Hex, OddLastCharacterIsIgnoredAndNonHexRefused) {
  std::string err;
  std::vector<uint8_t> out;
  ASSERT_TRUE(fromHex("ABC", out, err));
  EXPECT_EQ(out, std::vector<uint8_t>{0xAB});
  for (const char* bad : {"0G", "G0", "12 4", "1-"}) {
    EXPECT_FALSE(fromHex(bad, out, err)) << bad;
    EXPECT_TRUE(out.empty());
    EXPECT_NE(err.find("hexadecimal"), std::string::npos);
  }
}
