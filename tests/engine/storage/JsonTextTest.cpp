#include <gtest/gtest.h>

#include "engine/storage/JsonText.h"

using namespace qb::engine;
using nlohmann::json;

TEST(JsonText, StringsEscapeWhatJsonNeedsAndReadBack) {
  const std::string s = "a\"b\\c\n\x01 名字";
  std::string out;
  appendJsonString(out, s);
  EXPECT_EQ(out, "\"a\\\"b\\\\c\\n\\u0001 名字\"");
  EXPECT_EQ(json::parse(out).get<std::string>(), s);
}

TEST(JsonText, Int32IsStrict) {
  EXPECT_EQ(jsonInt32(json::parse("2147483647")), 2147483647);
  EXPECT_EQ(jsonInt32(json::parse("-2147483648")), -2147483647 - 1);
  for (const char* bad :
       {"2147483648", "-2147483649", "18446744073709551616", "1.5", "1e3", "true", "\"1\"", "null"})
    EXPECT_FALSE(jsonInt32(json::parse(bad))) << bad;
}
