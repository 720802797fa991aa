/*
 * Captures log lines through a LogCapture and checks their levels, text and bounded storage. Echo
 * is shared static state, so each test saves it, silences it and puts it back.
 */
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

TEST(Log, CaptureKeepsTheNewestLinesOfALongRun) {
  const bool echo = Log::echo();
  Log::setEcho(false);
  LogCapture log;
  // Several times the cap, so old lines have to be dropped.
  const size_t total = 5 * LogCapture::kMaxLines + 7;
  for (size_t i = 0; i < total; ++i) Log::infof("line {}", i);
  Log::error("the last one");
  Log::setEcho(echo);
  EXPECT_LE(log.lines().size(), 2 * LogCapture::kMaxLines);
  EXPECT_GE(log.lines().size(), LogCapture::kMaxLines);
  EXPECT_EQ(log.dropped() + log.lines().size(), total + 1);
  // Numbering starts at 0, so after d drops from the front the oldest kept line is number d.
  EXPECT_EQ(log.lines().front().text, fmt::format("line {}", log.dropped()));
  EXPECT_TRUE(log.containsError("the last one"));
  EXPECT_FALSE(log.contains("line 0"));  // the first went first
}
