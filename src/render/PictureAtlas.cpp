/*
 * Paints the game's interface pictures in code and packs them into one texture atlas. Small
 * distance functions describe shapes, Canvas turns them into soft-edged pixels, and a painter per
 * picture layers fills from back to front. layout() must come first: it lists a job per picture,
 * runs every painter for its size alone, and gives each one that fits a place and a texture
 * region. find() then hands out regions and queues unpainted ones in pending_, which
 * paintPending() paints and passes on; paint() instead lays out and paints every placed picture
 * into pixels_ at once.
 */
#include "render/PictureAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/ext/vector_int3.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace qb::render {
namespace {
using glm::vec2;
using glm::vec4;

// Splits 0xRRGGBB into channels from 0 to 1, with alpha given apart: 0xFFC83D becomes 255/255,
// 200/255 and 61/255, about (1, 0.78, 0.24).
vec4 hex(uint32_t rgb, float a = 1.0f) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

const vec4 kGold = hex(0xFFC83D), kCyan = hex(0x4DD0E1), kSlate = hex(0x1B2230, 0.92f);
const vec4 kDarkMetal = hex(0x3A3F4A), kOutline = hex(0x10141C);

// Signed distances (negative inside) in picture pixels, y up.
float sdCircle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// `half` is the full half-size with the rounding included: the corner radius is taken off first
// and added back as distance. With half (10, 10) and radius 4, the point 10 right of the centre
// gives q = (4, -6), so 4 + 0 - 4 = 0, right on the edge, while the square corner (10, 10) gives
// 5.66 - 4 = 1.66, outside.
float sdBox(vec2 p, vec2 c, vec2 half, float radius) {
  const vec2 q = glm::abs(p - c) - half + radius;
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// A line with round ends of radius r. The point is projected onto the line and clamped to its
// ends, so the shape reaches r beyond both a and b. The ends must differ, since the projection
// divides by their squared distance.
float sdSegment(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
// Any simple polygon (even-odd rule).
float sdPolygon(vec2 p, const std::vector<vec2>& v) {
  // d holds the squared distance to the nearest edge so far, so a single square root at the end is
  // enough. The list needs at least one point; the order may run either way round.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // The sign flips for each edge that a horizontal ray from p crosses. Using >= at one end and <
    // at the other counts a corner shared by two edges once. For the square (0,0) (2,0) (2,2)
    // (0,2) and p = (1,1), only the right-hand edge flips it, so the result is -1: inside, one
    // pixel from the edge.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// While set, canvases only carry their size: laying the atlas out runs every painter this way,
// so a picture's place is known before (and whether or not) it is painted.
bool gMeasuring = false;

// A picture being painted: colours are floats with straight (not premultiplied) alpha, and row 0
// is the bottom one. A painter layers fill() calls, so what is painted later covers what came
// before.
class Canvas {
 public:
  // The flag is read once, here. A canvas made while measuring stays without pixels even if the
  // flag changes later, and at() must not be called on it.
  Canvas(int w, int h) : w_(w), h_(h), px_(gMeasuring ? 0 : static_cast<size_t>(w * h), vec4(0)) {}
  int width() const { return w_; }
  int height() const { return h_; }
  bool measuring() const { return px_.empty(); }
  // Paints colour where the distance is negative, with a one-pixel soft edge; "over" blending.
  void fill(const std::function<float(vec2)>& sd, const std::function<vec4(vec2)>& color) {
    if (measuring()) return;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Distances are taken at the pixel's centre, so pixel 0 is sampled at 0.5.
        const vec2 p(x + 0.5f, y + 0.5f);
        // Turns distance into coverage: 0.5 pixels inside gives 1, the edge itself 0.5, and 0.5
        // pixels outside 0. This relies on sd growing by one per pixel; a scaled distance would
        // blur or harden the edge.
        const float cov = std::clamp(0.5f - sd(p), 0.0f, 1.0f);
        if (cov <= 0) continue;
        vec4 src = color(p);
        src.a *= cov;
        vec4& dst = px_[static_cast<size_t>(y * w_ + x)];
        const float a = src.a + dst.a * (1 - src.a);
        // The colour is divided by the combined alpha because it is stored unmultiplied. White at
        // alpha 0.5 over opaque black gives alpha 1 and grey 0.5. Where both alphas are zero the
        // pixel is left alone, which avoids dividing by zero.
        if (a > 0) dst = vec4((vec3(src) * src.a + vec3(dst) * dst.a * (1 - src.a)) / a, a);
      }
  }
  void fill(const std::function<float(vec2)>& sd, vec4 c) {
    fill(sd, [c](vec2) { return c; });
  }
  const vec4& at(int x, int y) const { return px_[static_cast<size_t>(y * w_ + x)]; }

 private:
  using vec3 = glm::vec3;
  int w_, h_;
  std::vector<vec4> px_;
};

// k above 1 brightens, and the clamp keeps the channels within range; alpha passes through
// unchanged.
vec4 shade(vec4 c, float k) { return vec4(glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a); }

// A vertical gradient from `bottom` to `top` across the canvas.
std::function<vec4(vec2)> vgrad(vec4 bottom, vec4 top, float h) {
  // Captures by value because the returned function outlives these parameters.
  return [=](vec2 p) { return glm::mix(bottom, top, std::clamp(p.y / h, 0.0f, 1.0f)); };
}

// Covers nearly the whole canvas, so it has to be painted before the icon. The centre and size
// come from the width alone, so the canvas must be square. The two boxes differ by 3 pixels on
// each side, which leaves the dark rim.
void iconTile(Canvas& c, vec4 color) {
  const float s = static_cast<float>(c.width());
  c.fill([&](vec2 p) { return sdBox(p, vec2(s / 2), vec2(s / 2 - 2), 12); }, kOutline);
  c.fill([&](vec2 p) { return sdBox(p, vec2(s / 2), vec2(s / 2 - 5), 10); },
         vgrad(shade(color, 0.55f), shade(color, 0.9f), s));
}

Canvas coin(int s) {
  Canvas c(s, s);
  const vec2 m(s / 2.0f);
  const float r = s / 2.0f - 2;
  c.fill([&](vec2 p) { return sdCircle(p, m, r); }, shade(kGold, 0.6f));
  c.fill([&](vec2 p) { return sdCircle(p, m, r * 0.86f); }, vgrad(shade(kGold, 0.85f), kGold, s));
  // Taking abs() of a distance and subtracting half a thickness turns a solid shape into its
  // outline; painters below use this too. For a 64-pixel coin r is 30, so the ring runs from 16.2
  // to 19.8 pixels from the centre.
  c.fill([&](vec2 p) { return std::abs(sdCircle(p, m, r * 0.6f)) - r * 0.06f; },
         shade(kGold, 0.7f));
  c.fill([&](vec2 p) { return sdBox(p, m, vec2(r * 0.1f, r * 0.34f), r * 0.05f); },
         shade(kGold, 0.7f));
  c.fill([&](vec2 p) { return sdCircle(p, m + vec2(-r * 0.4f, r * 0.42f), r * 0.14f); },
         hex(0xFFF3C4, 0.8f));
  return c;
}

Canvas diamond(int s) {
  Canvas c(s, s);
  const float k = static_cast<float>(s);
  const std::vector<vec2> outer = {{0.08f * k, 0.62f * k},
                                   {0.28f * k, 0.86f * k},
                                   {0.72f * k, 0.86f * k},
                                   {0.92f * k, 0.62f * k},
                                   {0.5f * k, 0.1f * k}};
  c.fill([&](vec2 p) { return sdPolygon(p, outer); }, shade(kCyan, 0.45f));
  std::vector<vec2> inner;
  // Moves each corner 14% of the way to a point inside the gem, which leaves a dark rim of the
  // outer shape. The first corner goes from (0.08, 0.62) to about (0.139, 0.614).
  for (auto v : outer) inner.push_back(glm::mix(v, vec2(0.5f * k, 0.58f * k), 0.14f));
  c.fill([&](vec2 p) { return sdPolygon(p, inner); }, vgrad(shade(kCyan, 0.8f), kCyan, k));
  const std::vector<vec2> top = {inner[0], inner[1], inner[2], inner[3]};
  // max() of two distances keeps what lies in both shapes, min() joins them, and a minus sign
  // swaps inside and outside. Here the upper facet is kept only above 0.62 of the height.
  c.fill([&](vec2 p) { return std::max(sdPolygon(p, top), -(p.y - 0.62f * k)); }, hex(0xB2F1F8));
  c.fill(
      [&](vec2 p) {
        return std::min(sdSegment(p, vec2(0.36f * k, 0.62f * k), vec2(0.5f * k, 0.16f * k), 1.0f),
                        sdSegment(p, vec2(0.64f * k, 0.62f * k), vec2(0.5f * k, 0.16f * k), 1.0f));
      },
      shade(kCyan, 0.6f));
  return c;
}

Canvas panel() {
  const int w = 96, h = 96;
  Canvas c(w, h);
  const vec2 m(w / 2.0f, h / 2.0f);
  // The curve of the corner ends 17 pixels from the edge (1 of margin plus radius 16), within the
  // smallest border, 20, that layout() gives this picture. Keep the two in step when changing
  // either.
  c.fill([&](vec2 p) { return sdBox(p, m, m - 1.0f, 16); }, hex(0xA8B8D0, 0.7f));
  c.fill([&](vec2 p) { return sdBox(p, m, m - 3.0f, 14); }, kSlate);
  // Title band across the top border.
  c.fill([&](vec2 p) { return std::max(sdBox(p, m, m - 3.0f, 14), 60.0f - p.y); },
         hex(0x2A3550, 0.95f));
  c.fill([&](vec2 p) { return std::max(std::abs(p.y - 60.0f) - 0.7f, sdBox(p, m, m - 3.0f, 14)); },
         hex(0xA8B8D0, 0.5f));
  return c;
}

Canvas button() {
  const int s = 64;
  Canvas c(s, s);
  const vec2 m(s / 2.0f);
  c.fill([&](vec2 p) { return sdBox(p, m, m - 1.0f, 14); }, hex(0x000000, 0.55f));
  // The face sits one pixel above the centre of the dark base, so more of the base shows below it
  // than above, like a shadow.
  c.fill([&](vec2 p) { return sdBox(p, m + vec2(0, 1), m - 3.0f, 12); },
         vgrad(hex(0xB8B8B8), hex(0xFFFFFF), s));
  c.fill([&](vec2 p) { return std::max(sdBox(p, m + vec2(0, 1), m - 3.0f, 12), 40.0f - p.y); },
         hex(0xFFFFFF, 0.35f));
  return c;
}

Canvas crosshair() {
  const int s = 64;
  Canvas c(s, s);
  const vec2 m(s / 2.0f);
  // Bold white strokes on a dark rim: readable over sky, sand and grass alike.
  auto shape = [&](vec2 p) {
    // Every stroke is joined into one distance, so the rim can be made by growing the whole shape:
    // shape(p) - 2 is the same crosshair two pixels larger all round. The arms end 29 + 2.5 = 31.5
    // pixels from the centre, just inside the half-size of 32.
    float d = std::abs(sdCircle(p, m, 19)) - 2.5f;
    d = std::min(d, sdSegment(p, m + vec2(0, 9), m + vec2(0, 29), 2.5f));
    d = std::min(d, sdSegment(p, m - vec2(0, 9), m - vec2(0, 29), 2.5f));
    d = std::min(d, sdSegment(p, m + vec2(9, 0), m + vec2(29, 0), 2.5f));
    d = std::min(d, sdSegment(p, m - vec2(9, 0), m - vec2(29, 0), 2.5f));
    return std::min(d, sdCircle(p, m, 3.0f));
  };
  c.fill([&](vec2 p) { return shape(p) - 2.0f; }, hex(0x10141C, 0.8f));
  c.fill(shape, hex(0xFFFFFF));
  return c;
}

Canvas skill(int id) {
  const int s = 96;
  Canvas c(s, s);
  const vec4 tiles[4] = {hex(0xE0523A), hex(0xF2B632), kGold, hex(0x8E6BE8)};
  // id indexes the table directly and must be 0 to 3, the range layout() loops over.
  iconTile(c, tiles[id]);
  const float k = s;
  const vec4 w = hex(0xFFFFFF), dark = hex(0x000000, 0.35f);
  // Paints the sign twice: first a dark copy, then the white one on top. Adding (-2, 2) to the
  // sample point moves the shape the opposite way, so the shadow falls two pixels right and down.
  auto both = [&](const std::function<float(vec2)>& f) {
    c.fill([&](vec2 p) { return f(p + vec2(-2, 2)); }, dark);
    c.fill(f, w);
  };
  switch (id) {
    case 0:  // damage: a sword
      both([&](vec2 p) {
        float d = sdSegment(p, vec2(0.3f * k, 0.3f * k), vec2(0.72f * k, 0.72f * k), 5);
        d = std::min(d, sdSegment(p, vec2(0.22f * k, 0.42f * k), vec2(0.42f * k, 0.22f * k), 4));
        return std::min(d, sdCircle(p, vec2(0.22f * k, 0.22f * k), 6));
      });
      break;
    case 1:  // fire rate: a lightning bolt
      both([&](vec2 p) {
        return sdPolygon(p, {{0.56f * k, 0.86f * k},
                             {0.28f * k, 0.46f * k},
                             {0.48f * k, 0.46f * k},
                             {0.4f * k, 0.14f * k},
                             {0.72f * k, 0.56f * k},
                             {0.52f * k, 0.56f * k}});
      });
      break;
    case 2:  // kill money: a coin with an arrow up
      both([&](vec2 p) { return std::abs(sdCircle(p, vec2(0.42f * k, 0.42f * k), 0.2f * k)) - 4; });
      both([&](vec2 p) {
        return std::min(
            sdSegment(p, vec2(0.74f * k, 0.3f * k), vec2(0.74f * k, 0.78f * k), 4),
            sdPolygon(p, {{0.62f * k, 0.7f * k}, {0.86f * k, 0.7f * k}, {0.74f * k, 0.86f * k}}));
      });
      break;
    default:  // area strike: falling orbs with trails
      for (int i = 0; i < 3; ++i) {
        // Puts the orbs at about (29, 29), (48, 44) and (67, 29): the odd one is raised. Each
        // trail runs up and to the left of its orb.
        const vec2 o(0.3f * k + i * 0.2f * k, 0.3f * k + (i % 2) * 0.16f * k);
        both([&](vec2 p) {
          return std::min(sdCircle(p, o, 8), sdSegment(p, o, o + vec2(-10, 26), 3));
        });
      }
  }
  return c;
}

// A garden icon's tile, pot, stem up to stemTop and two leaves (fractions of the side).
Canvas pottedStem(float stemTop, float leftLeaf, float rightLeaf, float leafR) {
  // The callers scale their own shapes with a fixed k of 96, so this side and theirs must change
  // together.
  const int s = 96;
  Canvas c(s, s);
  iconTile(c, hex(0x6C8F4E));
  const float k = s;
  c.fill([&](vec2 p) { return sdBox(p, vec2(0.5f * k, 0.2f * k), vec2(0.2f * k, 0.06f * k), 4); },
         hex(0x8A5A3C));
  c.fill(
      [&](vec2 p) {
        return sdSegment(p, vec2(0.5f * k, 0.24f * k), vec2(0.5f * k, stemTop * k), 3);
      },
      hex(0x2F7A36));
  c.fill(
      [&](vec2 p) {
        return std::min(sdCircle(p, vec2(0.38f * k, leftLeaf * k), leafR * k),
                        sdCircle(p, vec2(0.62f * k, rightLeaf * k), leafR * k));
      },
      hex(0x5DBB63));
  return c;
}

// A round-fruited plant: its ripe fruits in the garden model's colour and number.
Canvas plant(const PlantLook& look) {
  Canvas c = pottedStem(0.6f, 0.46f, 0.42f, 0.09f);
  const float k = 96;
  // One fruit sits large on the stem; more ring it, smaller the more there are.
  const int n = std::clamp(look.fruits, 1, 6);
  const float r = (n == 1 ? 0.17f : n <= 3 ? 0.1f : 0.08f) * k;
  for (int i = 0; i < n; ++i) {
    // Starts at the top and goes round a flattened ring, 19.2 pixels wide and 11.5 high as radii.
    // With three fruits the first lands at about (48, 73). Later fruits overlap earlier ones,
    // since each is painted whole with its rim and highlight.
    const float a = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / n;
    const vec2 o =
        n == 1 ? vec2(0.5f * k, 0.66f * k)
               : vec2(0.5f * k, 0.64f * k) + vec2(std::cos(a), std::sin(a) * 0.6f) * 0.2f * k;
    c.fill([&](vec2 p) { return sdCircle(p, o, r + 1.5f); }, shade(look.fruit, 0.55f));
    c.fill([&](vec2 p) { return sdCircle(p, o, r); }, look.fruit);
    c.fill([&](vec2 p) { return sdCircle(p, o + vec2(-r * 0.35f, r * 0.35f), r * 0.3f); },
           hex(0xFFFFFF, 0.7f));
  }
  return c;
}

// The garden's crystal kinds: a tulip of cyan glass, a pink lotus holding a gem.
Canvas gardenPlant(bool tulip) {
  Canvas c = pottedStem(0.56f, 0.38f, 0.36f, 0.08f);
  const float k = 96;
  if (tulip) {
    // The zigzag upper edge makes this polygon concave, which the even-odd test in sdPolygon
    // handles. Its base at 0.56 meets the stem top passed to pottedStem.
    const std::vector<vec2> cup = {{0.34f * k, 0.78f * k}, {0.42f * k, 0.66f * k},
                                   {0.5f * k, 0.8f * k},   {0.58f * k, 0.66f * k},
                                   {0.66f * k, 0.78f * k}, {0.62f * k, 0.56f * k},
                                   {0.38f * k, 0.56f * k}};
    c.fill([&](vec2 p) { return sdPolygon(p, cup); }, hex(0x4DD0E1));
    c.fill([&](vec2 p) { return sdCircle(p, vec2(0.44f * k, 0.66f * k), 0.03f * k); },
           hex(0xFFFFFF, 0.8f));
  } else {
    for (int i = 0; i < 5; ++i) {
      // Five petals at 30, 60, 90, 120 and 150 degrees fan out over the stem; the gem is painted
      // after them and covers their shared root.
      const float a = (30.0f + 30.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
      const vec2 tip(0.5f * k + std::cos(a) * 0.22f * k, 0.56f * k + std::sin(a) * 0.22f * k);
      c.fill([&](vec2 p) { return sdSegment(p, vec2(0.5f * k, 0.58f * k), tip, 0.06f * k); },
             hex(0xF7A8D8));
    }
    const std::vector<vec2> gem = {
        {0.5f * k, 0.78f * k}, {0.6f * k, 0.66f * k}, {0.5f * k, 0.54f * k}, {0.4f * k, 0.66f * k}};
    c.fill([&](vec2 p) { return sdPolygon(p, gem); }, hex(0x4DD0E1));
  }
  return c;
}

// A side view for the shop, the 3D model's parts seen from the left: body, barrel, grip and
// sight, the body in the element's colour and the rest dark metal. Cannons are stouter, the
// gatling shows its barrel cluster, a second muzzle a second barrel, element weapons their orb
// and disrupt weapons their emitter dish.
Canvas weapon(const WeaponLook& look) {
  const int w = 192, h = 96;
  Canvas c(w, h);
  const vec4 col = look.color;
  const bool cannon = look.kind == 1;
  const float barrelR = cannon ? 12.0f : 6.0f, axis = 52;
  const vec2 bodyHalf = cannon ? vec2(50, 20) : vec2(46, 16);
  const float muzzleX = cannon ? 172.0f : 176.0f;
  // Paints the shape two pixels larger in the outline colour and then the shape itself. Each part
  // gets its own rim, so the order of calls decides which part appears in front.
  auto outline = [&](const std::function<float(vec2)>& f, vec4 fillCol) {
    c.fill([&](vec2 p) { return f(p) - 2.0f; }, kOutline);
    c.fill(f, vgrad(shade(fillCol, 0.75f), fillCol, h));
  };
  // Behind the grip and under the body: a cannon's and a rifle's stock, a gatling's drum.
  const bool rifle = look.kind == 0 && look.twoMuzzles && !look.gatling;
  // The stock reaches x = 38 and the body, painted later, starts at 24 or less, so the body hides
  // the joint. Moving the body's call earlier would show the ends of the stock, grip and barrels.
  if (cannon || rifle)
    outline([&](vec2 p) { return sdBox(p, vec2(22, axis - 6), vec2(16, cannon ? 13 : 9), 4); },
            shade(col, 0.6f));
  if (look.gatling && look.kind == 0)
    outline([&](vec2 p) { return sdCircle(p, vec2(92, axis - 22), 15); }, shade(col, 0.8f));
  outline([&](vec2 p) { return sdBox(p, vec2(56, 22), vec2(9, 18), 4); }, kDarkMetal);
  // The gatling flag wins over twoMuzzles: a weapon with both shows the tube cluster and no second
  // barrel.
  if (look.gatling) {
    // Three of the cluster's tubes show from the side, held by a hub and a ring.
    for (float dy : {-8.0f, 0.0f, 8.0f})
      outline(
          [&](vec2 p) { return sdSegment(p, vec2(96, axis + dy), vec2(muzzleX, axis + dy), 3.5f); },
          kDarkMetal);
    outline([&](vec2 p) { return sdBox(p, vec2(150, axis), vec2(4, 15), 2); }, col);
  } else {
    // Moves the two barrels apart by their radius plus 3 each way. A radius of 6 puts them at 61
    // and 43, leaving a gap of 6 pixels, of which the outlines take 4. A single barrel stays on
    // the axis.
    const float spread = look.twoMuzzles ? barrelR + 3 : 0;
    outline(
        [&](vec2 p) {
          return sdSegment(p, vec2(90, axis + spread), vec2(muzzleX, axis + spread), barrelR);
        },
        kDarkMetal);
    if (look.twoMuzzles)
      outline(
          [&](vec2 p) {
            return sdSegment(p, vec2(90, axis - spread), vec2(muzzleX - 8, axis - spread), barrelR);
          },
          kDarkMetal);
  }
  if (look.kind == 3)  // the dish flares out of the barrel's end
    outline(
        [&](vec2 p) {
          return sdPolygon(p, {{muzzleX - 6, axis - 7},
                               {muzzleX + 10, axis - 22},
                               {muzzleX + 10, axis + 22},
                               {muzzleX - 6, axis + 7}});
        },
        col);
  if (cannon)  // a muzzle brake
    outline([&](vec2 p) { return sdBox(p, vec2(muzzleX - 4, axis), vec2(6, barrelR + 5), 2); },
            kDarkMetal);
  if (look.kind == 2)  // coils round the barrel
    for (float x : {112.0f, 132.0f, 152.0f})
      outline([&](vec2 p) { return sdBox(p, vec2(x, axis), vec2(2.5f, barrelR + 5), 1); }, col);
  // Painted after the barrels, whose rear ends at x = 90 or 96 lie under it. Its upper edge,
  // `top`, is 66, or 70 for a cannon, and the parts on top are placed from it.
  outline([&](vec2 p) { return sdBox(p, vec2(70, axis - 2), bodyHalf, 8); }, col);
  const float top = axis - 2 + bodyHalf.y;
  if (cannon) {
    // A powder drum on top.
    outline([&](vec2 p) { return sdBox(p, vec2(78, top + 10), vec2(24, 10), 5); },
            shade(col, 0.8f));
    c.fill([&](vec2 p) { return sdBox(p, vec2(78, top + 10), vec2(3, 10), 1); }, kDarkMetal);
  } else if (look.kind == 3) {
    // Two antenna prongs with glowing tips.
    for (float dx : {-1.0f, 1.0f}) {
      // The prongs lean outwards: the left one goes from (78, 66) to (66, 88), the right one from
      // (94, 66) to (106, 88). With its rim the tip reaches 94.5, just under the canvas height of
      // 96.
      const vec2 from(86 + dx * 8, top), to(86 + dx * 20, top + 22);
      outline([&](vec2 p) { return sdSegment(p, from, to, 2); }, kDarkMetal);
      outline([&](vec2 p) { return sdCircle(p, to, 4.5f); }, col);
    }
  } else if (look.gatling && look.kind == 0) {
    // A carry handle.
    outline([&](vec2 p) { return sdBox(p, vec2(70, top + 16), vec2(24, 3), 2); }, kDarkMetal);
    for (float x : {50.0f, 90.0f})
      outline([&](vec2 p) { return sdBox(p, vec2(x, top + 8), vec2(3, 8), 1); }, kDarkMetal);
  } else if (rifle) {
    // A scope.
    outline([&](vec2 p) { return sdBox(p, vec2(76, top + 9), vec2(22, 5), 4); }, kDarkMetal);
    c.fill([&](vec2 p) { return sdCircle(p, vec2(98, top + 9), 4); }, col);
  }
  // Separate from the chain above, so it runs for every weapon: kind 2 gets its sight and orb
  // here, and the others get a plain sight over whatever the chain painted.
  if (look.kind == 2) {
    outline([&](vec2 p) { return sdBox(p, vec2(52, top + 5), vec2(10, 5), 2); }, kDarkMetal);
    outline([&](vec2 p) { return sdCircle(p, vec2(92, top + 8), 13); }, col);
    c.fill([&](vec2 p) { return sdCircle(p, vec2(88, top + 12), 5); }, hex(0xFFFFFF, 0.55f));
  } else {
    outline([&](vec2 p) { return sdBox(p, vec2(74, top + 6), vec2(12, 5), 2); }, kDarkMetal);
  }
  return c;
}

Canvas disc(int s, float ringWidth) {
  Canvas c(s, s);
  const vec2 m(s / 2.0f);
  // Zero or less means a filled disc. Otherwise the ring grows inwards from the same outer radius:
  // side 128 and width 16 give a band from 47 to 63 pixels, so discs and rings of one size line
  // up.
  if (ringWidth <= 0)
    c.fill([&](vec2 p) { return sdCircle(p, m, s / 2.0f - 1); }, hex(0xFFFFFF));
  else
    c.fill(
        [&](vec2 p) {
          return std::abs(sdCircle(p, m, s / 2.0f - 1 - ringWidth / 2)) - ringWidth / 2;
        },
        hex(0xFFFFFF));
  return c;
}

Canvas joystickBase() {
  const int s = 128;
  Canvas c(s, s);
  const vec2 m(s / 2.0f);
  c.fill([&](vec2 p) { return sdCircle(p, m, 62); }, hex(0x1B2230, 0.45f));
  c.fill([&](vec2 p) { return std::abs(sdCircle(p, m, 60)) - 2; }, hex(0xFFFFFF, 0.7f));
  for (int i = 0; i < 4; ++i) {
    const float a = i * glm::half_pi<float>();
    // d points along one of the four axes and n is d turned by 90 degrees. Each arrow has its tip
    // 54 pixels out and its base at 44, 7 pixels to either side.
    const vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
    c.fill(
        [&](vec2 p) {
          return sdPolygon(p, {m + d * 54.0f, m + d * 44.0f + n * 7.0f, m + d * 44.0f - n * 7.0f});
        },
        hex(0xFFFFFF, 0.75f));
  }
  return c;
}

Canvas joystickKnob() {
  const int s = 64;
  Canvas c(s, s);
  const vec2 m(s / 2.0f);
  c.fill([&](vec2 p) { return sdCircle(p, m, 30); }, hex(0x000000, 0.4f));
  c.fill([&](vec2 p) { return sdCircle(p, m + vec2(0, 1), 27); },
         vgrad(hex(0xC8D2E0), hex(0xFFFFFF), s));
  return c;
}

Canvas symbol(const std::string& name) {
  const int s = 64;
  Canvas c(s, s);
  const vec2 m(s / 2.0f);
  const vec4 w = hex(0xFFFFFF);
  // The names are matched one by one, and one that matches none gets the heart, so a misspelt name
  // shows as a heart and not as an error.
  if (name == "lock") {
    c.fill(
        [&](vec2 p) {
          // Cuts a ring off below y = 40, which leaves the upper half as the shackle.
          return std::max(std::abs(sdCircle(p, m + vec2(0, 8), 12)) - 4, 40.0f - p.y);
        },
        w);
    c.fill([&](vec2 p) { return sdBox(p, m - vec2(0, 8), vec2(18, 14), 4); }, w);
    c.fill([&](vec2 p) { return sdCircle(p, m - vec2(0, 6), 4); }, hex(0x1B2230));
  } else if (name == "back") {
    c.fill(
        [&](vec2 p) {
          return std::min(sdSegment(p, m + vec2(-16, 0), m + vec2(16, 0), 4),
                          std::min(sdSegment(p, m + vec2(-16, 0), m + vec2(-2, 14), 4),
                                   sdSegment(p, m + vec2(-16, 0), m + vec2(-2, -14), 4)));
        },
        w);
  } else if (name == "close") {
    c.fill(
        [&](vec2 p) {
          return std::min(sdSegment(p, m + vec2(-14, -14), m + vec2(14, 14), 4),
                          sdSegment(p, m + vec2(-14, 14), m + vec2(14, -14), 4));
        },
        w);
  } else if (name == "star") {
    std::vector<vec2> v;
    for (int i = 0; i < 10; ++i) {
      const float a = glm::half_pi<float>() + i * glm::pi<float>() / 5;
      // Alternates between radius 28 and 12 every 36 degrees, starting straight up, which gives
      // five points.
      v.push_back(m + vec2(std::cos(a), std::sin(a)) * (i % 2 ? 12.0f : 28.0f));
    }
    c.fill([&](vec2 p) { return sdPolygon(p, v); }, kGold);
  } else if (name == "hand") {
    // A hand pointing up, its fingertip at the top near the middle: the guide taps with it.
    auto hand = [&](vec2 p) {
      // These coordinates are absolute for a side of 64. The fingertip ends at 55 + 6 = 61, and
      // the rim of 3 takes it exactly to the canvas's top edge.
      float d = sdSegment(p, vec2(29, 32), vec2(29, 55), 6);
      d = std::min(d, sdBox(p, vec2(34, 20), vec2(13, 12), 6));
      d = std::min(d, sdSegment(p, vec2(21, 24), vec2(14, 33), 5));
      for (float x : {38.0f, 45.0f}) d = std::min(d, sdCircle(p, vec2(x, 31), 5));
      return d;
    };
    c.fill([&](vec2 p) { return hand(p) - 3; }, hex(0x1B2230));
    c.fill(hand, w);
  } else {  // heart
    c.fill(
        [&](vec2 p) {
          return std::min(
              std::min(sdCircle(p, m + vec2(-10, 6), 12), sdCircle(p, m + vec2(10, 6), 12)),
              sdPolygon(p, {m + vec2(-21, 1), m + vec2(21, 1), m + vec2(0, -24)}));
        },
        hex(0xE0523A));
  }
  return c;
}

// --- Pictures of the progression screens (shop, gifts, city panel, settings) ---------------

// A smaller copy, each pixel the average of the source area it covers (alpha-weighted), so
// pictures painted at the usual size fit the atlas without losing their edges.
Canvas shrink(const Canvas& src, int w, int h) {
  Canvas out(w, h);
  // While measuring, the source has no pixels to read, so only the size is passed on.
  if (out.measuring()) return out;
  const float sx = static_cast<float>(src.width()) / w, sy = static_cast<float>(src.height()) / h;
  std::vector<vec4> px(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      glm::vec3 rgb(0);
      float a = 0, n = 0;
      // Covers the source pixels from the rounded-down start to the rounded-up end. From 128 to 96
      // the step is 1.33, so output pixel 1 averages source pixels 1 and 2. A source pixel that
      // straddles two outputs counts in full for both.
      for (int v = static_cast<int>(y * sy);
           v < std::min(src.height(), static_cast<int>((y + 1) * sy + 0.999f)); ++v)
        for (int u = static_cast<int>(x * sx);
             u < std::min(src.width(), static_cast<int>((x + 1) * sx + 0.999f)); ++u) {
          const vec4 p = src.at(u, v);
          rgb += glm::vec3(p) * p.a;
          a += p.a;
          n += 1;
        }
      // Colour is averaged by alpha, and alpha over all the pixels. One opaque red pixel and one
      // clear one give pure red at alpha 0.5; a plain average would darken the edges.
      px[static_cast<size_t>(y * w + x)] = a > 0 ? vec4(rgb / a, a / std::max(n, 1.0f)) : vec4(0);
    }
  // A distance of -1 everywhere means full coverage, and fill() onto an empty canvas stores each
  // colour as it is. Casting the pixel centre to int gives back the pixel's index.
  out.fill([](vec2) { return -1.0f; },
           [&](vec2 p) {
             return px[static_cast<size_t>(static_cast<int>(p.y) * w + static_cast<int>(p.x))];
           });
  return out;
}

// A gift box: body, lid and a ribbon cross with a bow, in the box's colour.
Canvas giftBox(vec4 body, vec4 ribbon) {
  const int s = 128;
  Canvas c(s, s);
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 46), vec2(44, 34), 6); }, kOutline);
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 46), vec2(41, 31), 5); },
         vgrad(shade(body, 0.7f), body, s));
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 86), vec2(50, 12), 5); }, kOutline);
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 86), vec2(47, 9), 4); }, shade(body, 1.1f));
  c.fill(
      [&](vec2 p) {
        // The upright strip runs from y = 14 to 98, over body and lid alike, so the ribbon has to
        // come after both.
        return std::min(sdBox(p, vec2(64, 56), vec2(8, 42), 1),
                        sdBox(p, vec2(64, 46), vec2(41, 7), 1));
      },
      ribbon);
  c.fill(
      [&](vec2 p) {
        return std::min(std::abs(sdCircle(p, vec2(48, 106), 12)) - 4,
                        std::abs(sdCircle(p, vec2(80, 106), 12)) - 4);
      },
      ribbon);
  c.fill([&](vec2 p) { return sdCircle(p, vec2(64, 100), 7); }, shade(ribbon, 0.8f));
  return c;
}

// A switch: a pill track with its knob left (off) or right (on).
Canvas switchPicture(bool on) {
  const int w = 104, h = 48;
  Canvas c(w, h);
  const vec4 track = on ? hex(0x4CAF5A) : hex(0x59606E);
  c.fill([&](vec2 p) { return sdBox(p, vec2(52, 24), vec2(50, 22), 22); }, kOutline);
  c.fill([&](vec2 p) { return sdBox(p, vec2(52, 24), vec2(47, 19), 19); },
         vgrad(shade(track, 0.8f), track, h));
  // The knob's centre lies 28 pixels left or right of the middle at 52. Both states have the same
  // canvas size and track, so swapping one for the other moves only the knob.
  const vec2 knob(on ? 80.0f : 24.0f, 24);
  c.fill([&](vec2 p) { return sdCircle(p, knob, 17); }, hex(0x000000, 0.35f));
  c.fill([&](vec2 p) { return sdCircle(p, knob + vec2(0, 1), 15); },
         vgrad(hex(0xC8D2E0), hex(0xFFFFFF), h));
  return c;
}

// A city tower for the build list: stone body, band and roof in the tower's colour, and a
// sign of what it holds.
Canvas towerPicture(vec4 roof, int sign) {
  const int s = 128;
  Canvas c(s, s);
  iconTile(c, hex(0x3D5A7A));
  const vec4 stone = hex(0xEEE6D8);
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 46), vec2(24, 32), 3); }, kOutline);
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 46), vec2(21, 29), 2); },
         vgrad(shade(stone, 0.75f), stone, s));
  c.fill([&](vec2 p) { return sdPolygon(p, {{30, 78}, {98, 78}, {64, 118}}); }, kOutline);
  c.fill(
      [&](vec2 p) {
        return sdPolygon(p, {{35, 81}, {93, 81}, {64, 113}});
      },
      vgrad(shade(roof, 0.7f), roof, s));
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 62), vec2(22, 3), 1); }, roof);
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 26), vec2(7, 12), 3); }, hex(0x6B4A32));
  const vec2 m(64, 46);
  // The numbers are positions in the `towers` table of progressionPictures(); anything outside 0
  // to 3 gets the leaf.
  switch (sign) {
    case 0:  // gifts: a small box
      c.fill([&](vec2 p) { return sdBox(p, m + vec2(0, -2), vec2(9, 7), 1); }, roof);
      c.fill([&](vec2 p) { return sdBox(p, m + vec2(0, -2), vec2(2, 7), 0); }, stone);
      break;
    case 1: {  // achievements: a star
      std::vector<vec2> v;
      for (int i = 0; i < 10; ++i) {
        const float a = glm::half_pi<float>() + i * glm::pi<float>() / 5;
        v.push_back(m + vec2(std::cos(a), std::sin(a)) * (i % 2 ? 5.0f : 11.0f));
      }
      c.fill([&](vec2 p) { return sdPolygon(p, v); }, kGold);
      break;
    }
    case 2:  // attack: crossed blades
      c.fill(
          [&](vec2 p) {
            return std::min(sdSegment(p, m + vec2(-9, -9), m + vec2(9, 9), 2),
                            sdSegment(p, m + vec2(-9, 9), m + vec2(9, -9), 2));
          },
          kDarkMetal);
      break;
    case 3:  // monsters: two eyes
      c.fill(
          [&](vec2 p) {
            return std::min(sdCircle(p, m + vec2(-6, 0), 4), sdCircle(p, m + vec2(6, 0), 4));
          },
          hex(0xE0523A));
      break;
    default:  // plants: a leaf
      c.fill(
          [&](vec2 p) {
            // The overlap of two circles makes the leaf. Their centres are about 12.8 apart and
            // each radius is 11, so it is about 9.2 pixels thick at the middle.
            return std::max(sdCircle(p, m + vec2(-5, -4), 11), sdCircle(p, m + vec2(5, 4), 11));
          },
          hex(0x5DBB63));
      break;
  }
  return c;
}

// The castle for the city panel: walls, keep and spire.
Canvas cityPicture() {
  const int s = 128;
  Canvas c(s, s);
  const vec4 stone = hex(0xE3DACB), dark = hex(0xA9A091);
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 30), vec2(54, 20), 2); }, kOutline);
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 30), vec2(51, 17), 1); }, vgrad(dark, stone, s));
  // The battlements are spaced evenly from x = 18 to 110, centred on 64. The keep, painted next,
  // covers the middle two.
  for (int i = 0; i < 6; ++i)
    c.fill([&](vec2 p) { return sdBox(p, vec2(18.0f + 18.4f * i, 52), vec2(5, 5), 1); }, dark);
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 62), vec2(22, 30), 2); }, kOutline);
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 62), vec2(19, 27), 1); }, vgrad(dark, stone, s));
  c.fill([&](vec2 p) { return sdPolygon(p, {{40, 90}, {88, 90}, {64, 124}}); }, hex(0x3F7AD9));
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 22), vec2(9, 12), 4); }, hex(0x6B4A32));
  c.fill([&](vec2 p) { return sdBox(p, vec2(64, 70), vec2(5, 7), 2); }, hex(0x3A4660));
  return c;
}

// A gear for the settings button.
Canvas gearPicture() {
  const int s = 64;
  Canvas c(s, s);
  const vec2 m(s / 2.0f);
  // `grow` widens the disc and teeth and narrows the hole, so the larger dark copy shows as a rim
  // on the outer edge and inside the hole as well. At grow 2 the teeth reach 25 + 6.5 = 31.5 of
  // the 32 pixels available.
  auto teeth = [&](vec2 p, float grow) {
    float d = sdCircle(p, m, 19 + grow);
    for (int i = 0; i < 8; ++i) {
      const float a = i * glm::pi<float>() / 4;
      const vec2 dir(std::cos(a), std::sin(a));
      d = std::min(d, sdSegment(p, m + dir * 18.0f, m + dir * 25.0f, 4.5f + grow));
    }
    return std::max(d, -sdCircle(p, m, 8 - grow));
  };
  c.fill([&](vec2 p) { return teeth(p, 2); }, kOutline);
  c.fill([&](vec2 p) { return teeth(p, 0); }, vgrad(hex(0xB8C2D0), hex(0xFFFFFF), s));
  return c;
}

// The progression screens' pictures by name, for the job list.
std::vector<std::pair<std::string, std::function<Canvas()>>> progressionPictures(
    const PictureLooks& looks) {
  std::vector<std::pair<std::string, std::function<Canvas()>>> out;
  // Each job keeps its own copy of the look, because it runs again in paintPending(), possibly
  // long after `looks` is gone. A look without a picture name gets no job.
  for (const WeaponLook& look : looks.weapons)
    if (!look.picture.empty())
      out.push_back({look.picture, [look] { return shrink(weapon(look), 160, 80); }});
  out.push_back(
      {"gift_box1", [] { return shrink(giftBox(hex(0x5DBB63), hex(0xFFC83D)), 96, 96); }});
  out.push_back(
      {"gift_box2", [] { return shrink(giftBox(hex(0xFFC83D), hex(0xE0523A)), 96, 96); }});
  out.push_back(
      {"gift_box3", [] { return shrink(giftBox(hex(0x4DD0E1), hex(0x9C6BE8)), 96, 96); }});
  out.push_back({"switch_on", [] { return switchPicture(true); }});
  out.push_back({"switch_off", [] { return switchPicture(false); }});
  // The two tables and the sign number in towerPicture() share one index: 3, for example, is
  // "ta_monster" with the green roof 0x5DBB63 and the two eyes. Reorder all three together.
  const uint32_t roofs[5] = {0xE86FB0, 0xFFC83D, 0xC9CED6, 0x5DBB63, 0x3FA7F5};
  const char* towers[5] = {"ta_gift", "ta_achv", "ta_ad", "ta_monster", "ta_plant"};
  for (int i = 0; i < 5; ++i)
    out.push_back(
        {towers[i], [r = roofs[i], i] { return shrink(towerPicture(hex(r), i), 96, 96); }});
  out.push_back({"city", [] { return shrink(cityPicture(), 96, 96); }});
  out.push_back({"gear", gearPicture});
  return out;
}
}  // namespace

// paint runs once to measure and again for the pixels, so it must return the same size both times:
// the place in the atlas is reserved from the first run.
struct PictureAtlas::Job {
  std::string name;
  std::function<Canvas()> paint;
  glm::vec4 border{0};
};

// Defaulted here, where Job is a complete type, because handling the jobs_ container needs its
// full definition.
PictureAtlas::PictureAtlas() = default;
PictureAtlas::~PictureAtlas() = default;

// Starts again from nothing: earlier references from find() become invalid, and every picture
// counts as unpainted until paintPending() or paint() has run.
void PictureAtlas::layout(const PictureLooks& looks) {
  regions_.clear();
  places_.clear();
  jobs_.clear();
  pending_.clear();
  painted_.clear();
  pixels_.clear();
  jobs_ = {
      {"white",
       [] {
         Canvas c(8, 8);
         c.fill([](vec2) { return -1.0f; }, hex(0xFFFFFF));
         return c;
       }},
      {"panel", panel, vec4(20, 20, 20, 44)},
      {"button", button, vec4(18, 18, 18, 18)},
      {"circle", [] { return disc(64, 0); }},
      {"ring", [] { return disc(128, 16); }},
      {"joystick_base", joystickBase},
      {"joystick_knob", joystickKnob},
      {"crosshair", crosshair},
      {"coin", [] { return coin(64); }},
      {"diamond", [] { return diamond(64); }},
  };
  for (int i = 0; i < 4; ++i)
    jobs_.push_back({"skill_" + std::to_string(i), [i] { return skill(i); }});
  for (const PlantLook& look : looks.plants) {
    if (look.picture.empty()) continue;
    // Form::Round takes the fruit painter. Of the rest, Form::Tulip gives the tulip and any other
    // form the lotus.
    if (look.form == PlantLook::Form::Round)
      jobs_.push_back({look.picture, [look] { return plant(look); }});
    else
      jobs_.push_back({look.picture, [tulip = look.form == PlantLook::Form::Tulip] {
                         return gardenPlant(tulip);
                       }});
  }
  for (const char* n : {"lock", "back", "close", "star", "heart", "hand"})
    jobs_.push_back({n, [n] { return symbol(n); }});
  for (auto& [name, fn] : progressionPictures(looks)) jobs_.push_back({name, fn});

  // Every painter run for its size only: the places are those a full paint would give.
  gMeasuring = true;
  // Pictures fill rows from left to right. The pen starts 2 pixels in and leaves 3 between
  // neighbours, so filtering at one picture's edge does not pick up the next: a 64-pixel picture
  // at 2 puts the next at 69.
  int penX = 2, penY = 2, rowH = 0;
  for (size_t k = 0; k < jobs_.size(); ++k) {
    const Job& job = jobs_[k];
    const Canvas c = job.paint();
    if (penX + c.width() + 2 > kSize) {
      penX = 2;
      penY += rowH + 3;
      rowH = 0;
    }
    // Content naming a weapon's picture after another picture must not repaint that one.
    if (regions_.count(job.name)) {
      // The first job of a name keeps its region and place, so the order of the list decides which
      // picture wins.
      engine::Log::errorf("picture atlas: \"{}\" is painted once; the later one is dropped",
                          job.name);
      continue;
    }
    // A picture past the atlas would be written out of bounds; without a region its name
    // reports itself as missing instead.
    if (c.width() + 4 > kSize || penY + c.height() + 2 > kMaxRows) {
      // The pen stays where it is, so a smaller picture later in the list can still be placed.
      engine::Log::errorf("picture atlas: no room for \"{}\" ({} x {})", job.name, c.width(),
                          c.height());
      continue;
    }
    PictureRegion r;
    const float s = static_cast<float>(kSize);
    // Both axes are divided by kSize for now, as the final height is known only after the last
    // picture; the loop below corrects y.
    r.uv.min = vec2(penX / s, penY / s);
    r.uv.max = vec2((penX + c.width()) / s, (penY + c.height()) / s);
    r.size = {c.width(), c.height()};
    r.border = job.border;
    regions_[job.name] = r;
    // Filled together with regions_, so every region has a job and a pixel position that
    // paintPending() can look up.
    places_[job.name] = {k, {penX, penY}};
    penX += c.width() + 3;
    rowH = std::max(rowH, c.height());
  }
  // Must be cleared before anything is painted, or canvases would come back without pixels. The
  // flag is shared by all atlases, so no layout may overlap with painting on another thread.
  gMeasuring = false;
  // Only as many rows as the pictures fill (a power of two): the rest would be blank texture.
  height_ = 8;
  while (height_ < penY + rowH + 2 && height_ < kMaxRows) height_ *= 2;
  // Converts y from fractions of kSize to fractions of the real height. With kSize 1024 and height
  // 512 the stretch is 2, so row 100 goes from 100/1024 to 100/512.
  const float stretch = static_cast<float>(kSize) / static_cast<float>(height_);
  for (auto& [name, r] : regions_) {
    r.uv.min.y *= stretch;
    r.uv.max.y *= stretch;
  }
  // Sample the middle of the plain square so filtering never reaches its edge.
  const vec2 inset(3.0f / kSize, 3.0f / static_cast<float>(height_));
  // Takes 3 pixels off each side of the 8-pixel square, leaving the middle 2 by 2. It has to
  // follow the stretch, because the inset is already in units of the final height.
  regions_["white"].uv = {regions_["white"].uv.min + inset, regions_["white"].uv.max - inset};
}

void PictureAtlas::paint(const PictureLooks& looks) {
  layout(looks);
  // Needs the height_ that layout() has just set. The buffer holds four bytes per pixel in rows of
  // kSize, and the gaps between pictures stay transparent black.
  pixels_.assign(static_cast<size_t>(kSize) * height_ * 4, 0);
  for (const auto& [name, place] : places_) pending_.insert(name);
  paintPending([this](const PicturePixels& p) {
    for (int y = 0; y < p.size.y; ++y)
      std::copy_n(&p.rgba[static_cast<size_t>(y * p.size.x * 4)], p.size.x * 4,
                  &pixels_[static_cast<size_t>(((p.at.y + y) * kSize + p.at.x) * 4)]);
  });
}

// Hands each queued picture to `put` with its position and size. The byte buffer is reused for the
// next picture, so `put` must use or copy it before returning. It must not call find() either,
// which could add to pending_ while this loop walks it.
void PictureAtlas::paintPending(const std::function<void(const PicturePixels&)>& put) {
  if (pending_.empty()) return;
  std::vector<uint8_t> rgba;
  for (const std::string& name : pending_) {
    const Place& place = places_.at(name);
    const Canvas c = jobs_[place.job].paint();
    rgba.resize(static_cast<size_t>(c.width() * c.height() * 4));
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        // The bytes keep straight alpha and go out bottom row first, as in the canvas. Rounding to
        // the nearest value makes 0.5 into 128.
        const vec4 p = c.at(x, y);
        uint8_t* d = &rgba[static_cast<size_t>((y * c.width() + x) * 4)];
        for (int k = 0; k < 4; ++k)
          d[k] = static_cast<uint8_t>(std::lround(std::clamp(p[k], 0.0f, 1.0f) * 255));
      }
    put({place.at, {c.width(), c.height()}, rgba.data()});
    painted_.insert(name);
  }
  pending_.clear();
}

// Looking a picture up is also what requests it: although const, this adds an unpainted one to
// pending_, so pictures nobody asks for cost no painting. The region is valid at once, but its
// pixels arrive only with the next paintPending(). The reference lasts until the next layout().
const PictureRegion& PictureAtlas::find(const std::string& name) const {
  auto it = regions_.find(name);
  // An unknown name falls back to the plain white square. Before the first layout() even that is
  // absent, and an empty region is returned.
  if (it == regions_.end()) it = regions_.find("white");
  if (it == regions_.end()) {
    static const PictureRegion none;
    return none;
  }
  // Queues the name that was found, not the one asked for: an unknown name queues "white", so
  // paintPending() does not look up a place that does not exist.
  if (!painted_.count(it->first)) pending_.insert(it->first);
  return it->second;
}

}  // namespace qb::render
