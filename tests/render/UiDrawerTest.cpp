#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/UiDrawer.h"

using namespace qb;
using namespace qb::engine;

namespace {
struct Fixture {
  Engine engine;
  render::PictureAtlas atlas;
  render::TextLayout text;
  explicit Fixture(render::GlyphSource* glyphs = nullptr) : text(glyphs) {
    Screen::setSize(1280, 720);
    atlas.paint();
  }
  Image& image(const std::string& picture, glm::vec2 pos, glm::vec2 size) {
    Canvas& c = ui::createCanvas();
    GameObject& o = ui::createUiObject("img", &c.gameObject());
    ui::rectOf(o).setAnchoredPosition(pos);
    ui::rectOf(o).setSize(size);
    return o.addComponent<Image>(picture);
  }
  render::UiBatch draw() {
    render::UiBatch b;
    std::vector<UiDrawItem> scratch;
    render::drawEngineUi(engine, atlas, text, b, scratch);
    return b;
  }
};

// Square glyphs half as wide as the pixel size asks, so a smaller size lays out narrower.
class HalfBoxGlyphs : public render::GlyphSource {
 public:
  std::optional<render::GlyphBitmap> glyph(char32_t, int size, bool) override {
    render::GlyphBitmap g;
    g.advance = size / 2;
    g.width = g.height = size / 2;
    g.top = size / 2;
    g.alpha.assign(static_cast<size_t>(g.width * g.height), 255);
    return g;
  }
  render::FontMetrics metrics(int size) override { return {size / 2, -size / 4, size}; }
};

glm::vec4 bounds(const render::UiBatch& b) {
  glm::vec4 r(1e9f, 1e9f, -1e9f, -1e9f);
  for (auto& v : b.vertices())
    r = {std::min(r.x, v.position.x), std::min(r.y, v.position.y), std::max(r.z, v.position.x),
         std::max(r.w, v.position.y)};
  return r;
}
}  // namespace

// The picture covers the element's rect; a horizontal fill stops where its amount says, from
// the side its origin says; a panel keeps its borders by slicing into nine.
TEST(UiDrawer, ImagesCoverTheirRectFillFromTheirOriginAndSlicePanels) {
  Fixture f;
  Image& coin = f.image("coin", {0, 0}, {100, 50});
  EXPECT_EQ(f.draw().quadCount(), 1u);
  EXPECT_EQ(bounds(f.draw()), glm::vec4(590, 335, 690, 385));
  coin.fillAmount = 0.25f;
  EXPECT_EQ(bounds(f.draw()), glm::vec4(590, 335, 615, 385));
  coin.fillOrigin = FillOrigin::Right;
  EXPECT_EQ(bounds(f.draw()), glm::vec4(665, 335, 690, 385));
  coin.fillMethod = FillMethod::Vertical;
  coin.fillOrigin = FillOrigin::Top;
  EXPECT_EQ(bounds(f.draw()), glm::vec4(590, 372.5f, 690, 385));
  coin.picture = "panel";
  coin.fillAmount = 1;
  ui::rectOf(coin.gameObject()).setSize({200, 150});
  EXPECT_EQ(f.draw().quadCount(), 9u);
  EXPECT_EQ(bounds(f.draw()), glm::vec4(540, 285, 740, 435));
  // Smaller than its borders: they shrink together and the middle row drops out.
  ui::rectOf(coin.gameObject()).setSize({200, 50});
  EXPECT_EQ(f.draw().quadCount(), 6u);
  // Each picture's size is known to layouts that size images natively.
  PictureRegistry::instance().clear();
  render::registerPictures(f.atlas);
  EXPECT_EQ(PictureRegistry::instance().size("coin"), glm::ivec2(64, 64));
}

// A name wider than its label shrinks onto one line inside it, but not below 60 % of its
// size; one that fits, or a label that does not ask, keeps its size.
TEST(UiDrawer, ShrinkToFitTextStaysOnOneLineInsideItsLabel) {
  HalfBoxGlyphs glyphs;
  struct Case {
    float labelWidth;
    bool shrink;
    float drawnWidth;
  };
  // Ten characters at size 20 are 100 wide.
  const Case cases[] = {{60, true, 60}, {200, true, 100}, {60, false, 100}, {20, true, 60}};
  for (const Case& c : cases) {
    Fixture f(&glyphs);
    Canvas& canvas = ui::createCanvas();
    GameObject& o = ui::createUiObject("name", &canvas.gameObject());
    ui::rectOf(o).setSize({c.labelWidth, 40});
    Text& t = o.addComponent<Text>("ABCDEFGHIJ");
    t.fontSize = 20;
    t.wrap = false;
    t.shrinkToFit = c.shrink;
    const glm::vec4 r = bounds(f.draw());
    EXPECT_FLOAT_EQ(r.z - r.x, c.drawnWidth) << c.labelWidth << (c.shrink ? " shrink" : "");
    EXPECT_FLOAT_EQ(r.w - r.y, c.drawnWidth / 10) << "one line";
  }
}

// Kana and kanji start no smaller than the readable floor, but a name that would run out of
// its label at that size (into the next button's) shrinks below it to fit.
TEST(UiDrawer, ShrinkToFitCjkTextStaysInsideALabelTooNarrowForTheFloor) {
  HalfBoxGlyphs glyphs;
  Fixture f(&glyphs);
  Canvas& canvas = ui::createCanvas();
  GameObject& o = ui::createUiObject("name", &canvas.gameObject());
  ui::rectOf(o).setSize({42, 20});
  // Eight kana at size 14 are 56 wide; at the floor of 12 still 48.
  Text& t = o.addComponent<Text>("\u30b9\u30bf\u30fc\u30b9\u30c8\u30e9\u30a4\u30af");
  t.fontSize = 14;
  t.wrap = false;
  t.shrinkToFit = true;
  const glm::vec4 r = bounds(f.draw());
  EXPECT_LE(r.z - r.x, 42.0f);
  EXPECT_GE(r.z - r.x, 32.0f) << "shrunk only as far as it must";
}
