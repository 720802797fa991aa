/*
 * Checks the list of items a canvas hands over for drawing: which objects appear, in what order,
 * and with what colour, size and rotation. Elements that would show nothing are left out, and
 * group alpha and button tint carry down to what lies beneath. A second test covers picture sizes
 * and fill origins.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/PictureRegistry.h"
#include "engine/ui/UiDraw.h"
#include "support/UiFixture.h"

using namespace qb::engine;

namespace {
class UiDrawTest : public uitest::UiTest {
 protected:
  // Twice the 1280 x 720 reference, so the expected pixels are units times 2.
  UiDrawTest() : UiTest(2560, 1440) {}
  std::vector<UiDrawItem> draw() {
    std::vector<UiDrawItem> items;
    for (Canvas* c : ui::canvasesInOrder(engine)) ui::collectDrawList(*c, items);
    return items;
  }
};
}  // namespace

TEST_F(UiDrawTest, OrderColoursAndGeometry) {
  GameObject& panel = box("panel", nullptr, {0, 0}, {400, 300});
  panel.getComponent<Image>()->color = {0.1f, 0.2f, 0.3f, 0.9f};
  panel.addComponent<CanvasGroup>().alpha = 0.5f;
  int n = 0;
  Button& btn = button("buy", &panel, {0, -100}, {200, 60}, &n);
  GameObject& label = ui::createUiObject("label", &btn.gameObject());
  auto& text = label.addComponent<Text>("Buy");
  text.fontSize = 20;
  text.italic = true;
  box("later", nullptr, {0, 0}, {10, 10})
      .getComponent<Image>()
      ->setEnabled(false);  // disabled: left out
  GameObject& ring = box("ring", nullptr, {300, 0}, {50, 50});
  ring.getComponent<Image>()->fillAmount = 0;  // empty fill: left out
  ring.transform().setLocalEulerAngles({0, 0, 30});

  auto items = draw();
  // Panel, button and label, parents before children; the disabled box and the empty ring add
  // nothing.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].object, &panel);
  EXPECT_EQ(items[1].object, &btn.gameObject());
  EXPECT_EQ(items[2].text, &text);
  EXPECT_TRUE(items[2].text->italic);
  // 0.9 * 0.5 = 0.45: the group scales alpha and leaves red, green and blue alone.
  EXPECT_NEAR(items[0].color.a, 0.45f, 1e-6);
  EXPECT_NEAR(items[0].color.r, 0.1f, 1e-6);
  EXPECT_FLOAT_EQ(items[2].fontPixels(), 40);  // canvas scale 2
  // The panel is 800 px wide around the centre at 1280, so its left edge is 400 px away.
  EXPECT_NEAR(items[0].bounds.min.x, 1280 - 400, 1e-3);
  EXPECT_NEAR(items[0].size.y, 600, 1e-3);

  // A dimmed button tints everything on it; the group alpha still applies.
  btn.interactable = false;
  items = draw();
  const glm::vec4 d = btn.colors.disabled;
  EXPECT_NEAR(items[1].color.r, d.r, 1e-6);
  EXPECT_NEAR(items[2].color.a, d.a * 0.5f, 1e-6);

  ring.getComponent<Image>()->fillAmount = 0.3f;
  items = draw();
  // The ring comes last because it is a later sibling of the panel.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_NEAR(items[3].rotation, 30, 1e-3);
  EXPECT_NEAR(items[3].size.x, 100, 1e-3);

  // A hidden group draws nothing beneath it.
  panel.getComponent<CanvasGroup>()->alpha = 0;
  // The panel, button and label all go; the ring, outside the group, stays.
  EXPECT_EQ(draw().size(), 1u);
}

TEST_F(UiDrawTest, NativeSizeFromThePictureRegistry) {
  PictureRegistry::instance().set("coin", {48, 32});
  GameObject& o = box("coin", nullptr, {0, 0}, {1, 1});
  auto& img = *o.getComponent<Image>();
  img.picture = "coin";
  EXPECT_TRUE(img.setNativeSize());
  EXPECT_EQ(ui::rectOf(o).size(), glm::vec2(48, 32));
  LogCapture log;
  img.picture = "nothing";
  EXPECT_FALSE(img.setNativeSize());
  // The failed lookup logs an error and keeps the earlier size.
  EXPECT_EQ(ui::rectOf(o).size(), glm::vec2(48, 32));
  EXPECT_TRUE(log.containsError("nothing"));
  // The registry is shared by the whole process, so the entry must not outlast this test.
  PictureRegistry::instance().clear();

  img.fillMethod = FillMethod::Vertical;
  img.fillOrigin = FillOrigin::Right;
  // Right does not fit a vertical fill, so Bottom is used; the radial fill below accepts the same
  // stored value.
  EXPECT_EQ(img.effectiveOrigin(), FillOrigin::Bottom);
  img.fillMethod = FillMethod::Radial360;
  EXPECT_EQ(img.effectiveOrigin(), FillOrigin::Right);
}
