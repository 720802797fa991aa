/*
 * Binds fields to parts of a small UI tree by path and checks that a failed bind leaves its field
 * empty, logs an error and is listed, without stopping the binds chained after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

namespace qb::engine {
namespace {

class PartsTest : public uitest::UiTest {};

TEST_F(PartsTest, AMissingPartOrOneWithoutItsComponentIsOneLineAndAnEmptyField) {
  GameObject& panel = box("panel", nullptr, {0, 0}, {100, 100});
  GameObject& row = box("row", &panel, {0, 0}, {10, 10});
  box("value", &row, {0, 0}, {10, 10}).addComponent<Text>().text = std::string(3, '7');
  box("icon", &row, {0, 0}, {10, 10});
  Ref<Text> value, missing, icon;
  Ref<GameObject> rowRef;
  LogCapture log;
  bind::Parts b(panel, "Panel");
  // Paths start at the panel, so plain value finds nothing although row/value exists; row/icon is
  // found but carries no Text, the other way to fail.
  b(value, "row/value")(rowRef, "row")(missing, "value")(icon, "row/icon");
  EXPECT_EQ(value->text, "777");
  EXPECT_EQ(rowRef.get(), &row);
  EXPECT_FALSE(missing);
  EXPECT_FALSE(icon);
  EXPECT_FALSE(b.complete());
  EXPECT_EQ(b.missing(), (std::vector<std::string>{"value", "row/icon"}));
  EXPECT_TRUE(log.containsError("Panel: part \"value\" is missing from the layout"));
  EXPECT_TRUE(log.containsError("Panel: part \"row/icon\" lacks its component"));
}

}  // namespace
}  // namespace qb::engine
