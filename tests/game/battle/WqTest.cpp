/*
 * Checks that a weapon lacking a muzzle logs its warning on first activation and not again when it
 * is switched off and on.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/battle/Wq.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using test::GameHarness;

TEST(Wq, AWeaponWithoutAMuzzleSaysSoWhenFirstShown) {
  GameHarness h(GameHarness::smallContent());
  engine::LogCapture log;
  engine::GameObject& o = engine::createObject("wq_broken");
  // Switched off before the component is added, so that adding it and showing it are separate
  // steps.
  o.setActive(false);
  o.addComponent<Wq>();
  EXPECT_FALSE(log.contains("没有设置枪口"));
  o.setActive(true);
  EXPECT_TRUE(log.contains("wq_broken：没有设置枪口"));
  o.setActive(false);
  o.setActive(true);
  EXPECT_EQ(log.count("没有设置枪口"), 1u);
}

}  // namespace
}  // namespace qb::game
