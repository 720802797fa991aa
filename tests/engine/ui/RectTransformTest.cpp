/*
 * Checks how anchors, pivot, size and anchored position, given in canvas units, become rectangles
 * in screen pixels. The canvas scale links the two, so most expected values are units times that
 * scale, measured from the anchor. The tests go on to screen resizes, hits on a rotated rectangle,
 * parent resizes and copies.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "support/UiFixture.h"

using namespace qb::engine;

namespace {
void expectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3);
  EXPECT_NEAR(r.min.y, min.y, 1e-3);
  EXPECT_NEAR(r.max.x, max.x, 1e-3);
  EXPECT_NEAR(r.max.y, max.y, 1e-3);
}

class RectTransformTest : public uitest::UiTest {
 protected:
  // This screen gives a scale of 1.5, so mixing up units and pixels changes the numbers; at 1280 x
  // 720 both would be equal.
  RectTransformTest() : UiTest(1920, 1080) {}
};
}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizeInScreenPixels) {
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  auto& rootRt = ui::rectOf(root());
  EXPECT_FLOAT_EQ(rootRt.size().x, 1280);
  EXPECT_FLOAT_EQ(rootRt.size().y, 720);

  // Tied to the top-right corner, 10 by 20 units in from it.
  GameObject& corner = ui::createUiObject("corner", &root());
  auto& rt = ui::rectOf(corner);
  rt.setAnchors({1, 1}, {1, 1});
  rt.setPivot({1, 1});
  rt.setSizeDelta({200, 100});
  rt.setAnchoredPosition({-10, -20});
  // The corner is at 1920 - 10 * 1.5 = 1905 and 1080 - 20 * 1.5 = 1050, and 200 x 100 units cover
  // 300 x 150 px.
  expectRect(rt.screenRect(), {1905 - 300, 1050 - 150}, {1905, 1050});
  EXPECT_FLOAT_EQ(rt.lossyScale().x, 1.5f);  // world scale of a UI object: the canvas scale

  // Stretched over the parent with a 20-unit margin.
  GameObject& fill = ui::createUiObject("fill", &root());
  auto& f = ui::rectOf(fill);
  f.setAnchors({0, 0}, {1, 1});
  f.setSizeDelta({-40, -40});
  f.setAnchoredPosition({0, 0});
  // With stretched anchors the size delta adds to the parent's size: 1280 - 40 = 1240. The 20-unit
  // margin is 30 px.
  EXPECT_FLOAT_EQ(f.size().x, 1240);
  expectRect(f.screenRect(), {30, 30}, {1890, 1050});

  // World positions are screen pixels: moving the pivot to a pixel moves the anchored position.
  rt.setPosition({960, 540, 0});
  expectRect(rt.screenRect(), {960 - 300, 540 - 150}, {960, 540});
  // Measured from the top-right anchor in units: (960 - 1920) / 1.5 = -640 and (540 - 1080) / 1.5
  // = -360.
  EXPECT_NEAR(rt.anchoredPosition().x, -640, 1e-3);
  EXPECT_NEAR(rt.anchoredPosition().y, -360, 1e-3);
}

TEST_F(RectTransformTest, ResizedScreenKeepsAnchoredPlacement) {
  GameObject& corner = ui::createUiObject("corner", &root());
  auto& rt = ui::rectOf(corner);
  rt.setAnchors({1, 0}, {1, 0});
  rt.setPivot({1, 0});
  rt.setSizeDelta({100, 50});
  rt.setAnchoredPosition({-10, 10});
  GameObject& inner = ui::createUiObject("inner", &corner);
  ui::rectOf(inner).setAnchors({0, 0}, {1, 1});
  ui::rectOf(inner).setSizeDelta({0, 0});

  struct Case {
    int w, h;
    // The scale is the smaller of w / 1280 and h / 720. For 3000 x 720 these are 2.34 and 1, so
    // the height decides.
    float scale;
  } cases[] = {{2560, 1440, 2.0f}, {1000, 1000, 1000.0f / 1280}, {3000, 720, 1.0f}};
  for (const auto& c : cases) {
    Screen::setSize(c.w, c.h);
    // No frame runs in this loop, so the canvas is told to take up the new size directly.
    canvas->refresh();
    SCOPED_TRACE(c.w);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_NEAR(rt.anchoredPosition().x, -10, 1e-3);
    const float s = c.scale;
    // The left edge is the 10-unit inset plus the 100-unit width from the right: at 2560 x 1440 it
    // is 2560 - 110 * 2 = 2340.
    expectRect(rt.screenRect(), {c.w - 110 * s, 10 * s}, {c.w - 10 * s, 60 * s});
    expectRect(ui::rectOf(inner).screenRect(), rt.screenRect().min, rt.screenRect().max);
  }
  // The reference rectangle always fits: a square screen shows 1280 units across.
  Screen::setSize(1000, 1000);
  canvas->refresh();
  EXPECT_NEAR(ui::rectOf(root()).size().x, 1280, 1e-3);
  EXPECT_NEAR(ui::rectOf(root()).size().y, 1280, 1e-3);
}

TEST_F(RectTransformTest, RotatedRectHitIsExact) {
  GameObject& o = ui::createUiObject("o", &root());
  auto& rt = ui::rectOf(o);
  rt.setSizeDelta({100, 100});
  rt.setLocalEulerAngles({0, 0, 45});
  const glm::vec2 c(960, 540);
  EXPECT_TRUE(rt.containsScreenPoint(c));
  // Inside the bounds' corner, outside the diamond.
  EXPECT_FALSE(rt.containsScreenPoint(c + glm::vec2(95, 95)));
  EXPECT_TRUE(rt.containsScreenPoint(c + glm::vec2(100, 0)));  // half-diagonal 106 px
  EXPECT_NEAR(rt.screenRect().width(), 150 * std::sqrt(2.0f), 1e-2);
}

TEST_F(RectTransformTest, ParentResizeAndCopiesKeepRectValues) {
  GameObject& panel = ui::createUiObject("panel", &root());
  auto& p = ui::rectOf(panel);
  p.setSizeDelta({400, 300});
  GameObject& title = ui::createUiObject("title", &panel);
  auto& t = ui::rectOf(title);
  t.setAnchors({0, 1}, {1, 1});
  t.setPivot({0.5f, 1});
  t.setSizeDelta({0, 40});
  t.setAnchoredPosition({0, -5});
  p.setSize({600, 200});
  EXPECT_FLOAT_EQ(t.size().x, 600);
  EXPECT_NEAR(t.anchoredPosition().y, -5, 1e-4);
  // The panel is centred at 540 and now 200 units high, so its top is 100 units up, and the title
  // hangs 5 below that: 682.5 px.
  EXPECT_NEAR(t.screenRect().max.y, 540 + 1.5f * (100 - 5), 1e-3);

  GameObject& copy = engine.instantiate(panel, &root());
  auto& ct = ui::rectOf(*copy.child(0));
  EXPECT_EQ(ct.anchorMin(), t.anchorMin());
  EXPECT_EQ(ct.pivot(), t.pivot());
  EXPECT_EQ(ct.size(), t.size());
  expectRect(ct.screenRect(), t.screenRect().min, t.screenRect().max);
}
