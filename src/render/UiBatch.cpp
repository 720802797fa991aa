/*
 * Turns every shape into plain triangles appended to one vertex list, so draw order is simply call
 * order. Each quad is split along its bottom-left to top-right diagonal into six vertices, the
 * number quadCount() divides by. An upright quad is a sheared one with zero shear. Each vertex
 * repeats the colour, clip rectangle and texture number of its shape, which lets neighbouring
 * triangles differ in all three within a single draw.
 */
#include "render/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace qb::render {

void UiBatch::triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  vertices_.insert(vertices_.end(), {a, b, c});
}

void UiBatch::quad(const UiRect& r, const UiRect& uv, const glm::vec4& color, UiTexture tex,
                   const glm::vec4& clip) {
  shearedQuad(r, uv, 0.0f, color, tex, clip);
}

void UiBatch::shearedQuad(const UiRect& r, const UiRect& uv, float shear, const glm::vec4& color,
                          UiTexture tex, const glm::vec4& clip) {
  const float t = static_cast<float>(tex);
  const UiVertex a{{r.min.x, r.min.y}, {uv.min.x, uv.min.y}, color, clip, t};
  const UiVertex b{{r.max.x, r.min.y}, {uv.max.x, uv.min.y}, color, clip, t};
  // Only the top corners move: with shear 3, a quad from x 10 to 20 has its top edge from 13 to
  // 23.
  const UiVertex c{{r.max.x + shear, r.max.y}, {uv.max.x, uv.max.y}, color, clip, t};
  const UiVertex d{{r.min.x + shear, r.max.y}, {uv.min.x, uv.max.y}, color, clip, t};
  triangle(a, b, c);
  triangle(a, c, d);
}

void UiBatch::quadCorners(const glm::vec2 (&c)[4], const UiRect& uv, const glm::vec4& color,
                          UiTexture tex, const glm::vec4& clip) {
  const float t = static_cast<float>(tex);
  const UiVertex a{c[0], {uv.min.x, uv.min.y}, color, clip, t};
  const UiVertex b{c[1], {uv.max.x, uv.min.y}, color, clip, t};
  const UiVertex d{c[2], {uv.max.x, uv.max.y}, color, clip, t};
  const UiVertex e{c[3], {uv.min.x, uv.max.y}, color, clip, t};
  triangle(a, b, d);
  triangle(a, d, e);
}

void UiBatch::radialQuad(const UiRect& r, const UiRect& uv, float amount, const glm::vec4& color,
                         UiTexture tex, const glm::vec4& clip) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  const float t = static_cast<float>(tex);
  const glm::vec2 c = (r.min + r.max) * 0.5f, half = (r.max - r.min) * 0.5f;
  auto vertexAt = [&](glm::vec2 local) {  // local in [-1, 1]^2
    const glm::vec2 p = c + local * half;
    const glm::vec2 f = (local + 1.0f) * 0.5f;
    return UiVertex{p, uv.min + f * (uv.max - uv.min), color, clip, t};
  };
  // Rays from the centre to the square's edge, so the corners are covered too.
  auto edgePoint = [](float angle) {
    // Sine for x and cosine for y make angle 0 point up and grow clockwise.
    const glm::vec2 d(std::sin(angle), std::cos(angle));
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    return d / m;
  };
  // A full turn takes 32 triangles, a quarter turn 8.
  const int steps = std::max(1, static_cast<int>(std::ceil(amount * 32)));
  const float total = amount * glm::two_pi<float>();
  const UiVertex centre = vertexAt({0, 0});
  for (int i = 0; i < steps; ++i) {
    const float a0 = total * i / steps, a1 = total * (i + 1) / steps;
    // The later angle comes first to keep the counter-clockwise winding of the quads.
    triangle(centre, vertexAt(edgePoint(a1)), vertexAt(edgePoint(a0)));
  }
}

}  // namespace qb::render
