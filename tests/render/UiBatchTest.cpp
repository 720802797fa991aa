#include <gtest/gtest.h>

#include <cmath>

#include "render/UiBatch.h"

using namespace qb::render;

namespace {
float area(const UiBatch& b) {
  float a = 0;
  const auto& v = b.vertices();
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}
}  // namespace

// A reload ring at fill f must show f of its picture, starting at the top going clockwise.
TEST(UiBatch, RadialFillCoversItsShareClockwiseFromTheTop) {
  const UiRect r{{0, 0}, {100, 100}}, uv{{0, 0}, {1, 1}};
  for (float f : {0.0f, 0.125f, 0.25f, 0.5f, 0.875f, 1.0f}) {
    UiBatch b;
    b.radialQuad(r, uv, f, glm::vec4(1), UiTexture::Pictures);
    // Square corners make each eighth exactly an eighth of the area.
    EXPECT_NEAR(area(b), 10000.0f * f, 10000.0f * 0.01f) << f;
  }
  UiBatch quarter;
  quarter.radialQuad(r, uv, 0.25f, glm::vec4(1), UiTexture::Pictures);
  for (const auto& v : quarter.vertices()) {  // the top-right quarter only
    EXPECT_GE(v.position.x, 50.0f - 1e-3f);
    EXPECT_GE(v.position.y, 50.0f - 1e-3f);
  }
}

TEST(UiBatch, QuadsKeepDrawOrderTextureAndClip) {
  UiBatch b;
  const glm::vec4 clip(10, 10, 50, 50);
  b.quad({{0, 0}, {10, 10}}, {{0, 0}, {1, 1}}, glm::vec4(1, 0, 0, 1), UiTexture::Pictures);
  b.quad({{5, 5}, {20, 20}}, {{0, 0}, {1, 1}}, glm::vec4(0, 1, 0, 1), UiTexture::Glyphs, clip);
  ASSERT_EQ(b.quadCount(), 2u);
  EXPECT_EQ(b.vertices()[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(b.vertices()[6].texture, 1.0f);
  EXPECT_EQ(b.vertices()[6].clip, clip);
  EXPECT_EQ(b.vertices()[0].clip, UiBatch::kNoClip);
}
