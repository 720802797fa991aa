/*
 * Builds small object trees by hand and checks what a level component finds in them as soon as it
 * is attached. One case supplies the full tree and expects silence in the log; the other supplies
 * a bare object and expects one error text per lacking anchor.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/battle/Level.h"
#include "game/battle/Path.h"

namespace qb::game {
namespace {
using namespace qb::engine;

TEST(Level, FindsItsAnchorsByNameAndHidesTheBoat) {
  Engine engine;
  GameObject& lv = engine.createObject("level");
  GameObject& cam = engine.createObject("cameraPos", &lv);
  GameObject& boatPos = engine.createObject("boatPos", &lv);
  GameObject& boat = engine.createObject("boat", &boatPos);
  GameObject& path = engine.createObject("path", &lv);
  engine.createObject("p0", &path);
  engine.createObject("p1", &path);
  path.addComponent<Path>().rList = {0, 1};
  LogCapture log;
  // The children must exist before this call: the checks follow at once, with no frame run in
  // between that could resolve them later.
  Level& level = lv.addComponent<Level>();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(level.cameraPos.get(), &cam);
  EXPECT_EQ(level.boat.get(), &boat);
  EXPECT_FALSE(boat.activeSelf());
  ASSERT_TRUE(level.path);
  EXPECT_EQ(level.path->list.size(), 2u);
}

TEST(Level, SaysWhichAnchorIsMissing) {
  Engine engine;
  GameObject& lv = engine.createObject("bare");
  LogCapture log;
  Level& level = lv.addComponent<Level>();
  EXPECT_TRUE(log.containsError("没相机位置"));
  EXPECT_TRUE(log.containsError("没船位置"));
  EXPECT_TRUE(log.containsError("没路径"));
  EXPECT_FALSE(level.boat);
}

}  // namespace
}  // namespace qb::game
