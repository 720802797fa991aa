#include "render/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureRegistry.h"
#include "engine/ui/Text.h"

namespace qb::render {
namespace {
using engine::FillMethod;
using engine::FillOrigin;
using engine::UiDrawItem;

// Maps the element's own unit square (u right, v up) to screen points through its corners.
struct Frame {
  glm::vec2 origin, du, dv;
  glm::vec2 at(glm::vec2 uv) const { return origin + du * uv.x + dv * uv.y; }
};

struct Painter {
  UiBatch& batch;
  Frame frame;
  UiRect atlasUv;
  glm::vec4 color;
  glm::vec4 clip;

  // A point of the unit square, with the atlas coordinate it shows.
  UiVertex vertex(glm::vec2 local, glm::vec2 pictureUv) const {
    return {frame.at(local), atlasUv.min + pictureUv * (atlasUv.max - atlasUv.min), color, clip,
            static_cast<float>(UiTexture::Pictures)};
  }
  // A sub-rectangle of the element [l0, l1] showing the picture's [p0, p1].
  void rect(glm::vec2 l0, glm::vec2 l1, glm::vec2 p0, glm::vec2 p1) const {
    const UiVertex a = vertex(l0, p0), b = vertex({l1.x, l0.y}, {p1.x, p0.y});
    const UiVertex c = vertex(l1, p1), d = vertex({l0.x, l1.y}, {p0.x, p1.y});
    batch.triangle(a, b, c);
    batch.triangle(a, c, d);
  }
};

// Nine-slice: borders keep their pixel size, the middle stretches. Cuts are expressed in the
// element's unit square and the picture's unit square.
void nineSlice(const Painter& p, const PictureRegion& r, glm::vec2 sizePx, glm::vec2 cutLo,
               glm::vec2 cutHi) {
  const glm::vec2 native(r.size);
  glm::vec2 bLo(r.border.x, r.border.y), bHi(r.border.z, r.border.w);
  // Shrink the borders together on elements smaller than them.
  for (int k = 0; k < 2; ++k) {
    const float sum = bLo[k] + bHi[k];
    if (sum > sizePx[k] && sum > 0) {
      bLo[k] *= sizePx[k] / sum;
      bHi[k] *= sizePx[k] / sum;
    }
  }
  const float lx[4] = {0, bLo.x / sizePx.x, 1 - bHi.x / sizePx.x, 1};
  const float ly[4] = {0, bLo.y / sizePx.y, 1 - bHi.y / sizePx.y, 1};
  const float px[4] = {0, r.border.x / native.x, 1 - r.border.z / native.x, 1};
  const float py[4] = {0, r.border.y / native.y, 1 - r.border.w / native.y, 1};
  // A fill cuts the element at cutLo..cutHi; slices outside are dropped, cut ones are
  // trimmed with their picture coordinates interpolated.
  auto trim = [&](glm::vec2& l0, glm::vec2& l1, glm::vec2& p0, glm::vec2& p1) {
    for (int k = 0; k < 2; ++k) {
      const float a = std::max(l0[k], cutLo[k]), b = std::min(l1[k], cutHi[k]);
      if (b <= a) return false;
      const float span = l1[k] - l0[k];
      const float pa = span > 0 ? p0[k] + (p1[k] - p0[k]) * (a - l0[k]) / span : p0[k];
      const float pb = span > 0 ? p0[k] + (p1[k] - p0[k]) * (b - l0[k]) / span : p1[k];
      l0[k] = a, l1[k] = b, p0[k] = pa, p1[k] = pb;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      glm::vec2 l0(lx[i], ly[j]), l1(lx[i + 1], ly[j + 1]);
      glm::vec2 p0(px[i], py[j]), p1(px[i + 1], py[j + 1]);
      if (trim(l0, l1, p0, p1)) p.rect(l0, l1, p0, p1);
    }
}

void radial(const Painter& p, float amount, FillOrigin origin, bool clockwise) {
  // Start angle: measured clockwise from the top.
  float start = 0;
  switch (origin) {
    case FillOrigin::Right:
      start = glm::half_pi<float>();
      break;
    case FillOrigin::Bottom:
      start = glm::pi<float>();
      break;
    case FillOrigin::Left:
      start = 1.5f * glm::pi<float>();
      break;
    default:
      break;
  }
  auto edge = [](float a) {  // from the centre to the unit square's edge, angle clockwise of up
    const glm::vec2 d(std::sin(a), std::cos(a));
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
  };
  const int steps = std::max(1, static_cast<int>(std::ceil(amount * 48)));
  const float total = amount * glm::two_pi<float>() * (clockwise ? 1.0f : -1.0f);
  const UiVertex c = p.vertex(glm::vec2(0.5f), glm::vec2(0.5f));
  for (int i = 0; i < steps; ++i) {
    const glm::vec2 a = edge(start + total * i / steps), b = edge(start + total * (i + 1) / steps);
    p.batch.triangle(c, p.vertex(a, a), p.vertex(b, b));
  }
}

void drawImage(const UiDrawItem& item, const PictureAtlas& atlas, UiBatch& batch,
               const glm::vec4& clip) {
  const engine::Image& img = *item.image;
  const PictureRegion& r = atlas.find(img.picture.empty() ? "white" : img.picture);
  Painter p{batch,
            {item.corners[0], item.corners[1] - item.corners[0], item.corners[3] - item.corners[0]},
            r.uv,
            item.color,
            clip};
  const float fill = img.fill();
  if (fill <= 0) return;
  glm::vec2 lo(0), hi(1);
  if (fill < 1) {
    const FillOrigin o = img.effectiveOrigin();
    if (img.fillMethod == FillMethod::Radial360) {
      radial(p, fill, o, img.clockwise);
      return;
    }
    if (img.fillMethod == FillMethod::Horizontal) {
      if (o == FillOrigin::Right)
        lo.x = 1 - fill;
      else
        hi.x = fill;
    } else {
      if (o == FillOrigin::Top)
        lo.y = 1 - fill;
      else
        hi.y = fill;
    }
  }
  const bool sliced = r.border != glm::vec4(0) && item.size.x > 0 && item.size.y > 0;
  if (sliced) {
    nineSlice(p, r, item.size, lo, hi);
  } else {
    p.rect(lo, hi, lo, hi);
  }
}

constexpr int kLeastCjkPixels = 12;

bool hasCjk(std::string_view utf8) {
  // Every CJK ideograph, kana and hangul syllable is three bytes starting 0xE3..0xED in UTF-8.
  for (unsigned char c : utf8)
    if (c >= 0xE3 && c <= 0xED) return true;
  return false;
}

void drawText(const UiDrawItem& item, TextLayout& layout, UiBatch& batch, const glm::vec4& clip) {
  const engine::Text& t = *item.text;
  TextStyle st;
  st.pixelSize = std::max(1, static_cast<int>(std::lround(item.fontPixels())));
  // Kanji and hangul smaller than this blur into blots on a small screen; Latin reads smaller.
  if (st.pixelSize < kLeastCjkPixels && hasCjk(t.text)) st.pixelSize = kLeastCjkPixels;
  st.italic = t.italic;
  st.color = item.color;
  st.wrap = t.wrap;
  const int h = engine::horizontalOf(t.alignment), v = engine::verticalOf(t.alignment);
  st.alignH = h < 0 ? TextAlignH::Left : h > 0 ? TextAlignH::Right : TextAlignH::Center;
  st.alignV = v > 0 ? TextAlignV::Top : v < 0 ? TextAlignV::Bottom : TextAlignV::Middle;
  // Text lays out upright in the element's own rect; rotated labels are rare enough that the
  // bounds' centre with the unrotated size is what they get.
  const glm::vec2 c = item.bounds.center(), half = item.size * 0.5f;
  const UiRect rect{c - half, c + half};
  if (t.shrinkToFit) {
    // The CJK floor above sets where shrinking starts, not where it stops: a name spilling
    // into its neighbour's label reads worse than a smaller one.
    const int least = std::max(1, st.pixelSize * 3 / 5);
    if (t.wrap && item.size.y >= 2 * layout.measure("X", st).y) {
      // A box with room for two lines wraps at word breaks and shrinks only when a word is
      // wider than the box or the lines run below it.
      while (st.pixelSize > least && !layout.fitsWrapped(t.text, st, item.size)) --st.pixelSize;
    } else {
      st.wrap = false;
      const float w = layout.measure(t.text, st).x;
      if (w > item.size.x && w > 0)
        st.pixelSize =
            std::max(least, static_cast<int>(std::floor(st.pixelSize * item.size.x / w)));
    }
  }
  const size_t first = batch.vertices().size();
  layout.draw(batch, t.text, rect, st, clip);
  if (t.bold) {
    // A second pass one pixel to the right thickens the strokes.
    std::vector<UiVertex> copy(batch.vertices().begin() + static_cast<long>(first),
                               batch.vertices().end());
    for (size_t i = 0; i + 2 < copy.size(); i += 3) {
      UiVertex a = copy[i], b = copy[i + 1], d = copy[i + 2];
      a.position.x += 1, b.position.x += 1, d.position.x += 1;
      batch.triangle(a, b, d);
    }
  }
}
}  // namespace

void registerPictures(const PictureAtlas& atlas) {
  auto& reg = engine::PictureRegistry::instance();
  for (const auto& [name, r] : atlas.regions()) reg.set(name, r.size);
}

void drawUiItem(const UiDrawItem& item, const PictureAtlas& atlas, TextLayout& text,
                UiBatch& batch) {
  const glm::vec4 clip = item.clipped ? glm::vec4(item.clip.min, item.clip.max) : UiBatch::kNoClip;
  if (item.kind == UiDrawItem::Kind::Image && item.image) drawImage(item, atlas, batch, clip);
  if (item.kind == UiDrawItem::Kind::Text && item.text) drawText(item, text, batch, clip);
}

void drawEngineUi(const engine::Engine& engine, const PictureAtlas& atlas, TextLayout& text,
                  UiBatch& batch, std::vector<UiDrawItem>& scratch) {
  for (engine::Canvas* c : engine::ui::canvasesInOrder(engine)) {
    scratch.clear();
    engine::ui::collectDrawList(*c, scratch);
    for (const UiDrawItem& item : scratch) drawUiItem(item, atlas, text, batch);
  }
}

}  // namespace qb::render
