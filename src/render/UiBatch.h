#pragma once
// The interface as one batch of triangles: every picture, fill and glyph of a frame becomes
// vertices here, in draw order, and the renderer sends them in runs of one texture (a few
// dozen draws a frame, each with the program of its texture). Each vertex
// carries its clip rectangle (scroll views), so clipping needs no state change between quads.
// Coordinates are screen pixels, origin bottom-left, y up.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace qb::render {

enum class UiTexture : int { Pictures = 0, Glyphs = 1 };

struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec4 clip;  // x0, y0, x1, y1 in pixels
  float texture;   // UiTexture as a float attribute
};

struct UiRect {
  glm::vec2 min{0}, max{0};
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
};

class UiBatch {
 public:
  static constexpr glm::vec4 kNoClip{-1e9f, -1e9f, 1e9f, 1e9f};

  void clear() { vertices_.clear(); }
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  size_t quadCount() const { return vertices_.size() / 6; }

  // An axis-aligned quad showing the uv rectangle (uv.min at rect.min).
  void quad(const UiRect& rect, const UiRect& uv, const glm::vec4& color, UiTexture tex,
            const glm::vec4& clip = kNoClip);
  // A quad whose top edge is pushed right by `shear` pixels (synthetic slant).
  void shearedQuad(const UiRect& rect, const UiRect& uv, float shear, const glm::vec4& color,
                   UiTexture tex, const glm::vec4& clip = kNoClip);
  // The part of a quad a radial fill shows: `amount` of a full turn clockwise from the top,
  // the way a reload ring fills.
  void radialQuad(const UiRect& rect, const UiRect& uv, float amount, const glm::vec4& color,
                  UiTexture tex, const glm::vec4& clip = kNoClip);
  void triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  // A quad through four screen points (bottom-left, bottom-right, top-right, top-left).
  void quadCorners(const glm::vec2 (&corners)[4], const UiRect& uv, const glm::vec4& color,
                   UiTexture tex, const glm::vec4& clip = kNoClip);

 private:
  std::vector<UiVertex> vertices_;
};

}  // namespace qb::render
