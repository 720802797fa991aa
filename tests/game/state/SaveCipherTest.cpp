#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "game/state/SaveCipher.h"

using namespace qb::game;

namespace {
SaveCipher cipher(std::string_view key = "Qb8s#v2K") {
  std::string err;
  auto c = SaveCipher::create(key, err);
  EXPECT_TRUE(c) << err;
  return *c;
}
}  // namespace

// The first two blocks of every save entry made with the configured key: the record text
// always starts {"name":"","play (openssl enc -des-cbc, key and IV "Qb8s#v2K").
TEST(SaveCipher, EntryTextMatchesOpensslAndReadsInEitherCase) {
  const SaveCipher c = cipher();
  EXPECT_EQ(c.encrypt("{\"name\":\"\",\"play").substr(0, 32), "A0F2639C71400449970D6B609C6782B3");
  EXPECT_EQ(c.encrypt("quillbar"), "61795E5310D6F1E4EC43F84C76651643");
  std::string err;
  std::string lower = "61795e5310d6f1e4ec43f84c76651643";
  EXPECT_EQ(c.decrypt(lower, err), "quillbar");
  // A stray last character is a damaged entry, not something to drop.
  EXPECT_FALSE(c.decrypt(lower + "7", err));
  EXPECT_NE(err.find("odd length"), std::string::npos) << err;
  const std::string text = "{\"name\":\"名字\"}";
  EXPECT_EQ(c.decrypt(c.encrypt(text), err), text);
}

TEST(SaveCipher, BadEntriesGiveAShortReason) {
  const SaveCipher c = cipher();
  struct Case {
    std::string hex;
    const char* reason;
  };
  const Case cases[] = {
      {"61795E5310D6F1E4EC43F84C7665164X", "hexadecimal"},
      {"61795E5310D6F1", "blocks"},
      {"61795E5310D6F1E4EC43F84C76651644", "padding"},
      {c.encrypt("\xff\xfe not UTF-8"), "UTF-8"},
      {c.encrypt("\xed\xa0\x80"), "UTF-8"},  // a surrogate
      {c.encrypt("\xc0\xaf"), "UTF-8"},      // an overlong form
  };
  for (const Case& k : cases) {
    std::string err;
    EXPECT_FALSE(c.decrypt(k.hex, err)) << k.hex;
    EXPECT_NE(err.find(k.reason), std::string::npos) << err;
  }
  std::string err;
  EXPECT_FALSE(cipher("Qb8s#v2L").decrypt(c.encrypt("a text of some length"), err));
}

TEST(SaveCipher, KeyMustBeEightAsciiCharactersAndNotWeak) {
  for (std::string_view bad :
       {std::string_view("1234567"), std::string_view("123456789"),
        std::string_view("1234567\xc3", 8), std::string_view("\x01\x01\x01\x01\x01\x01\x01\x01", 8),
        std::string_view("\x1f\x1f\x1f\x1f\x0e\x0e\x0e\x0e", 8)}) {
    std::string err;
    EXPECT_FALSE(SaveCipher::create(bad, err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(err.find(bad), std::string::npos);  // the reason never repeats the key
  }
}
