/*
 * Checks JSON string escaping, strict 32-bit integers, and whole-document parsing that reports the
 * byte where reading failed.
 */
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
  // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
  EXPECT_EQ(jsonInt32(json::parse("-2147483648")), -2147483647 - 1);
  // Both neighbours of the range are here, and 1e3 is refused although its value is whole.
  for (const char* bad :
       {"2147483648", "-2147483649", "18446744073709551616", "1.5", "1e3", "true", "\"1\"", "null"})
    EXPECT_FALSE(jsonInt32(json::parse(bad))) << bad;
}

TEST(JsonText, DocumentIsWholeOrAReasonWithItsPlace) {
  struct Case {
    // A view with an explicit length keeps a NUL inside the text; a plain C string would end
    // there.
    std::string_view text;
    const char* reason;  // empty: reads
  } cases[] = {
      {R"({"a":1})", ""},
      {" [1] \n", ""},
      {R"({"a":1} x)", "bytes after the JSON text (at byte 8)"},
      {std::string_view("{}\0", 3), "bytes after the JSON text (at byte 2)"},
      {std::string_view("{\"a\":\"x\0y\"}", 11), "a NUL byte inside the JSON text (at byte 7)"},
      {"[1,", "stops early (at byte 3)"},
      {"", "stops early (at byte 0)"},
      {"{a}", "not JSON text (at byte 1)"},
  };
  for (const Case& c : cases) {
    std::string err;
    auto j = parseJsonDocument(c.text, err);
    EXPECT_EQ(j.has_value(), *c.reason == 0) << c.text << " -> " << err;
    if (*c.reason) {
      EXPECT_NE(err.find(c.reason), std::string::npos) << c.text << " -> " << err;
    }
  }
}
