/*
 * Starts autoplay on a content folder that does not exist and checks that the failure still comes
 * out as one parseable JSON line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/automation/Autoplay.h"

namespace qb::game {
namespace {

TEST(Autoplay, AnErrorLineStaysJsonWhateverTheReasonHolds) {
  AutoplayOptions o;
  o.contentDir =
      "/no/such \"quoted\\\" folder\n\xff";  // a quote, a backslash, a newline, bad UTF-8
  const AutoplayResult r = runAutoplay(o);
  ASSERT_FALSE(r.ok);
  const std::string line = r.toJson();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  // parse throws on malformed text, invalid UTF-8 included, so a raw byte fails here.
  const auto j = nlohmann::json::parse(line);
  EXPECT_EQ(j["result"], "error");
  EXPECT_NE(j["error"].get<std::string>().find("\"quoted\\\" folder"), std::string::npos) << line;
}

}  // namespace
}  // namespace qb::game
