#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace qb::engine;

TEST(Log, SinksSeeOrdinaryAndErrorLines) {
  LogCapture cap;
  const bool echo = Log::echo();
  Log::setEcho(false);
  Log::info("hello");
  Log::errorf("bad {}", 3);
  Log::setEcho(echo);
  ASSERT_EQ(cap.lines().size(), 2u);
  EXPECT_EQ(cap.lines()[0].level, LogLevel::Info);
  EXPECT_TRUE(cap.containsError("bad 3"));
  EXPECT_FALSE(cap.containsError("hello"));
}
