/*
 * Sets a zero and a negative screen size and expects 1 for both.
 */
#include <gtest/gtest.h>

#include "engine/device/Screen.h"

using namespace qb::engine;

TEST(Screen, SizeStaysPositive) {
  Screen::setSize(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  Screen::setSize(1280, 720);
  EXPECT_EQ(Screen::width(), 1280);
}
