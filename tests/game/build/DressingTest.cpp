#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/MeshRenderer.h"
#include "game/build/Dressing.h"
#include "game/content/Content.h"

namespace qb::game {
namespace {
using namespace qb::engine;

const std::vector<glm::vec3> kPath = {{0, 1, 0}, {4, 1, 8}, {-3, 1, 17}, {-6, 1, 25}, {0, 1, 41}};

glm::vec4 colourOf(const GameObject& level, const char* name) {
  for (auto& c : level.children())
    if (c->name() == name)
      if (auto* mr = c->getComponent<MeshRenderer>()) return mr->material().color;
  return glm::vec4(-1);
}

glm::vec4 pathColour(const GameObject& level) {
  for (auto& c : level.children())
    if (c->name() == "path" && !c->children().empty())
      if (auto* mr = c->children().front()->getComponent<MeshRenderer>())
        return mr->material().color;
  return glm::vec4(-1);
}

// The looks of the shipped levels, by level id.
const LevelLook& lookOf(int id) {
  static const Content content = [] {
    std::string error;
    std::optional<Content> c = Content::load(std::string(QB_SOURCE_DIR) + "/assets/content", error);
    if (!c) throw std::runtime_error(error);
    return std::move(*c);
  }();
  for (const LevelDef& l : content.levels)
    if (l.id == id) return l.look;
  static const LevelLook meadow;
  return meadow;
}

float luma(glm::vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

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
    dressLevel(lv, id, lookOf(id), kPath);
    const glm::vec4 g = colourOf(lv, "ground"), p = pathColour(lv);
    ASSERT_GE(g.r, 0);
    ASSERT_GE(p.r, 0);
    EXPECT_GT(std::abs(luma(p) - luma(g)), 0.1f) << "path and ground too alike";
    for (const glm::vec4& other : grounds)
      EXPECT_GT(glm::length(glm::vec3(g) - glm::vec3(other)), 0.06f) << "ground shared";
    grounds.push_back(g);
    int props = 0;
    const glm::vec2 base(kPath.back().x, kPath.back().z + 4);
    for (auto& c : lv.children()) {
      if (c->name() != "prop") continue;
      ++props;
      const glm::vec3 at = c->transform().localPosition();
      EXPECT_GE(distanceToPath({at.x, at.z}), 3.2f - 1e-3f);
      EXPECT_GE(glm::length(glm::vec2(at.x, at.z) - base), 6.0f - 1e-3f);
    }
    EXPECT_GE(props, 8);
  }
}

// The highest point of a prop's parts, in its level's space.
float topOf(const GameObject& o, const glm::mat4& parent = glm::mat4(1)) {
  const glm::mat4 m = parent * o.transform().localMatrix();
  float top = 0;
  if (auto* mr = o.getComponent<MeshRenderer>()) {
    const bool tall = mr->shape() == MeshShape::Capsule || mr->shape() == MeshShape::Cylinder;
    for (float y : {tall ? 1.0f : 0.5f, tall ? -1.0f : -0.5f})
      top = std::max(top, glm::vec3(m * glm::vec4(0, y, 0, 1)).y);
  }
  for (auto& c : o.children()) top = std::max(top, topOf(*c, m));
  return top;
}

// From the fight camera every monster on the path is in sight: no prop's trunk stands on the
// line from the eye to a monster's head anywhere along the way.
TEST(Dressing, NoPropHidesAMonsterOnThePathFromTheCamera) {
  Engine engine;
  // The third level's winding path, and about where its camera stands.
  const std::vector<glm::vec3> path = {{0, 1, 0},          {-7.33f, 1, 7.42f}, {-5.05f, 1, 14.83f},
                                       {4.63f, 1, 22.25f}, {7.53f, 1, 29.67f}, {-0.6f, 1, 37.08f},
                                       {0, 1, 44.5f}};
  const glm::vec3 eye(0, 20.3f, 79.8f);
  for (int id = 0; id <= 12; ++id) {
    SCOPED_TRACE(id);
    GameObject& lv = engine.createObject("level");
    dressLevel(lv, id, lookOf(id), path, 95, 13.8f, eye);
    for (auto& c : lv.children()) {
      if (c->name() != "prop") continue;
      const glm::vec3 at = c->transform().localPosition();
      const float top = topOf(*c);
      for (size_t i = 0; i + 1 < path.size(); ++i)
        for (float t = 0; t <= 1; t += 0.05f) {
          const glm::vec3 head = glm::mix(path[i], path[i + 1], t) + glm::vec3(0, 0.4f, 0);
          // Where the sight line passes the prop, and how high it is there.
          const glm::vec2 e(eye.x, eye.z), h(head.x, head.z), p(at.x, at.z);
          const float k = glm::clamp(glm::dot(p - e, h - e) / glm::dot(h - e, h - e), 0.0f, 1.0f);
          if (glm::length(e + (h - e) * k - p) > 1.0f) continue;  // a crown's reach
          const float lineY = eye.y + (head.y - eye.y) * k;
          EXPECT_GT(lineY, top) << c->child(0)->name() << " at " << at.x << "," << at.z;
        }
    }
  }
}

TEST(Dressing, TheVolcanoCoastRunsWithLavaAndMonstersStandLarger) {
  Engine engine;
  GameObject& lv = engine.createObject("level");
  dressLevel(lv, 12, lookOf(12), kPath);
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
  MonsterDef boss = crab;
  boss.boss = true;
  EXPECT_GT(monsterScale(crab), crab.size);  // larger than its content size, to be seen
  EXPECT_FLOAT_EQ(monsterScale(boss), monsterScale(crab) * 1.6f);
}

}  // namespace
}  // namespace qb::game
