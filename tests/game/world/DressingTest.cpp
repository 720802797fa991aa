/*
 * Dresses empty level objects along one fixed path and inspects the children that result, found by
 * name. Colours are read from the mesh materials and prop positions are measured against the path,
 * so the tests hold for different layouts as long as the contrast and clearance limits are met.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/MeshRenderer.h"
#include "game/world/Content.h"
#include "game/world/Dressing.h"

namespace qb::game {
namespace {
using namespace qb::engine;

const std::vector<glm::vec3> kPath = {{0, 1, 0}, {4, 1, 8}, {-3, 1, 17}, {-6, 1, 25}, {0, 1, 41}};

// Returns -1 in each channel when no such child with a mesh is found; callers test for a red value
// of at least 0.
glm::vec4 colourOf(const GameObject& level, const char* name) {
  for (auto& c : level.children())
    if (c->name() == name)
      if (auto* mr = c->getComponent<MeshRenderer>()) return mr->material.color;
  return glm::vec4(-1);
}

// The path's meshes sit on its children, and the first of them stands for the whole path.
glm::vec4 pathColour(const GameObject& level) {
  for (auto& c : level.children())
    if (c->name() == "path" && !c->children().empty())
      if (auto* mr = c->children().front()->getComponent<MeshRenderer>()) return mr->material.color;
  return glm::vec4(-1);
}

float luma(glm::vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Works on the ground plane, with z as the second coordinate. Clamping t keeps the nearest point
// within the segment: for p = (0, -3) the first segment gives -24 / 80 = -0.3, which becomes 0, so
// the distance is 3 from its start.
float distanceToPath(glm::vec2 p) {
  float best = 1e9f;
  for (size_t i = 0; i + 1 < kPath.size(); ++i) {
    glm::vec2 a(kPath[i].x, kPath[i].z), b(kPath[i + 1].x, kPath[i + 1].z), ab = b - a;
    float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  return best;
}

// Every stretch of coast has its own soil, a path that stands out from it, and props that
// keep off the path and the base.
TEST(Dressing, EveryLevelHasItsOwnGroundAPathThatStandsOutAndPropsOffThePath) {
  Engine engine;
  std::vector<glm::vec4> grounds;
  for (int id = 0; id <= 12; ++id) {
    SCOPED_TRACE(id);
    GameObject& lv = engine.createObject("level");
    dressLevel(lv, id, kPath);
    const glm::vec4 g = colourOf(lv, "ground"), p = pathColour(lv);
    ASSERT_GE(g.r, 0);
    ASSERT_GE(p.r, 0);
    EXPECT_GT(std::abs(luma(p) - luma(g)), 0.1f) << "path and ground too alike";
    for (const glm::vec4& other : grounds)
      EXPECT_GT(glm::length(glm::vec3(g) - glm::vec3(other)), 0.06f) << "ground shared";
    grounds.push_back(g);
    int props = 0;
    // The base is taken to lie 4 units past the path's last point, here at (0, 45).
    const glm::vec2 base(kPath.back().x, kPath.back().z + 4);
    for (auto& c : lv.children()) {
      if (c->name() != "prop") continue;
      ++props;
      const glm::vec3 at = c->transform().localPosition();
      // The small allowance absorbs float rounding for a prop placed right at the limit.
      EXPECT_GE(distanceToPath({at.x, at.z}), 3.2f - 1e-3f);
      EXPECT_GE(glm::length(glm::vec2(at.x, at.z) - base), 6.0f - 1e-3f);
    }
    EXPECT_GE(props, 8);
  }
}

TEST(Dressing, TheVolcanoCoastRunsWithLavaAndMonstersStandLarger) {
  Engine engine;
  GameObject& lv = engine.createObject("level");
  dressLevel(lv, 12, kPath);
  int lava = 0;
  bool volcano = false;
  for (auto& c : lv.children()) {
    lava += c->name() == "lava";
    volcano = volcano || c->name() == "volcano";
  }
  EXPECT_GE(lava, 1);
  EXPECT_TRUE(volcano);

  MonsterDef crab;
  crab.id = 1;
  crab.size = 0.9f;
  // A copy that differs in the boss flag alone, so the ratio below measures just that flag.
  MonsterDef boss = crab;
  boss.boss = true;
  EXPECT_GT(monsterScale(crab), crab.size);  // larger than its content size, to be seen
  EXPECT_FLOAT_EQ(monsterScale(boss), monsterScale(crab) * 1.6f);
}

}  // namespace
}  // namespace qb::game
