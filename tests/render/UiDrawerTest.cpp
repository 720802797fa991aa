#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureRegistry.h"
#include "engine/ui/RectTransform.h"
#include "render/UiDrawer.h"

using namespace qb;
using namespace qb::engine;

namespace {
struct Fixture {
  Engine engine;
  render::PictureAtlas atlas;
  render::TextLayout text{nullptr};
  Fixture() {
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
