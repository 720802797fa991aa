#include <gtest/gtest.h>

#include "app/PanelChoice.h"
#include "engine/core/Log.h"
#include "support/GameHarness.h"

namespace qb::app {
namespace {

// Every name the table offers opens on a new game (the fight's pause once a fight runs), and
// the help and the error for a wrong name list every one of them.
TEST(PanelChoice, EveryPanelInTheTableOpensAndIsListed) {
  const std::string list = panelList();
  for (const PanelChoice& p : panelChoices()) {
    EXPECT_NE(list.find(std::string(p.name)), std::string::npos) << p.name;
    test::GameHarness h;
    if (p.late) h.startFight(1, 1);
    h.frames(2);
    EXPECT_TRUE(openPanel(h.world(), p.name)) << p.name;
    h.run(1.0);
  }
  test::GameHarness h;
  engine::LogCapture log;
  EXPECT_FALSE(openPanel(h.world(), "Shop"));
  EXPECT_TRUE(log.containsError("--panel Shop: not a panel (" + list + ")"));
  EXPECT_FALSE(openPanel(h.world(), "pause"));  // not in a fight
  EXPECT_TRUE(log.containsError("--panel pause: "));
}

}  // namespace
}  // namespace qb::app
