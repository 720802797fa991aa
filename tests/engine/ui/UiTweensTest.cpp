/*
 * Runs tweens on UI values in fixed 0.05 s steps and checks them midway and at the end, then
 * checks that killing or destroying an object ends its tweens.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiTweens.h"
#include "support/UiFixture.h"

using namespace qb::engine;

namespace {
class UiTweensTest : public uitest::UiTest {};
}  // namespace

TEST_F(UiTweensTest, FillAmountRunsToItsTarget) {
  GameObject& ring = box("ring", nullptr, {0, 0}, {50, 50});
  auto& img = *ring.getComponent<Image>();
  img.fillMethod = FillMethod::Radial360;
  img.fillAmount = 0;
  bool done = false;
  tween::fillAmount(img, 1, 1.0f).ease(Ease::Linear).onComplete([&] { done = true; });
  engine.run(0.5, 0.05);
  EXPECT_NEAR(img.fillAmount, 0.5f, 1e-3);
  EXPECT_FALSE(done);
  // Brings the total to 1.05 s, just past the end.
  engine.run(0.55, 0.05);
  EXPECT_EQ(img.fillAmount, 1.0f);
  EXPECT_TRUE(done);

  // Default ease (quadratic out) is ahead of linear half way.
  tween::fillAmount(img, 0, 1.0f);
  engine.run(0.5, 0.05);
  // Quadratic out has covered 1 - 0.5 * 0.5 = 0.75 of the way from 1 to 0.
  EXPECT_NEAR(img.fillAmount, 0.25f, 1e-3);
}

TEST_F(UiTweensTest, AnchorFadeAndColourTweensDieWithTheirObject) {
  GameObject& panel = box("panel", nullptr, {0, -400}, {100, 100});
  auto& rt = ui::rectOf(panel);
  auto& group = panel.addComponent<CanvasGroup>();
  auto& img = *panel.getComponent<Image>();
  tween::anchorMove(rt, {0, 0}, 0.6f);
  tween::fade(group, 0, 0.6f).delay(0.2f);
  tween::color(img, {1, 0, 0, 1}, 0.6f);
  engine.run(0.7, 0.05);
  EXPECT_NEAR(rt.anchoredPosition().y, 0, 1e-4);
  EXPECT_EQ(img.color, glm::vec4(1, 0, 0, 1));
  // The delay makes the fade end at 0.8 s, so it is still running at 0.7.
  EXPECT_GT(group.alpha, 0.0f);
  engine.run(0.2, 0.05);
  EXPECT_EQ(group.alpha, 0.0f);

  tween::fade(img, 0.0f, 1.0f);
  tween::kill(panel);  // UI tweens belong to the object
  engine.run(0.5, 0.05);
  // Killed before its first frame, so alpha never left 1.
  EXPECT_EQ(img.color.a, 1.0f);
  tween::anchorMove(rt, {0, 300}, 1.0f);
  engine.frame(0.1);
  destroy(panel);
  engine.run(1.0, 0.05);  // no use of a dead rect
  EXPECT_EQ(engine.tweens().count(), 0u);
}
