/*
 * Builds each UI tween from a getter and a setter over one property and hands both to tween::to,
 * with the element's GameObject as owner. The lambdas hold the element by reference, so it must
 * live as long as the tween does.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qb::engine::tween {

// Goes through anchoredPosition rather than the local position, so the target keeps its meaning
// relative to the anchors.
Tween& anchorMove(RectTransform& t, const glm::vec2& target, float d) {
  return to<glm::vec2>(
      t.gameObject(), [&t] { return t.anchoredPosition(); },
      [&t](const glm::vec2& v) { t.setAnchoredPosition(v); }, target, d);
}

Tween& fade(CanvasGroup& g, float alpha, float d) {
  return to<float>(
      g.gameObject(), [&g] { return g.alpha; }, [&g](const float& a) { g.alpha = a; }, alpha, d);
}

// Writes only the alpha, so the red, green and blue set elsewhere during the fade are kept.
Tween& fade(Image& img, float alpha, float d) {
  return to<float>(
      img.gameObject(), [&img] { return img.color.a; }, [&img](const float& a) { img.color.a = a; },
      alpha, d);
}

Tween& fade(Text& txt, float alpha, float d) {
  return to<float>(
      txt.gameObject(), [&txt] { return txt.color.a; }, [&txt](const float& a) { txt.color.a = a; },
      alpha, d);
}

Tween& fillAmount(Image& img, float target, float d) {
  return to<float>(
      img.gameObject(), [&img] { return img.fillAmount; },
      [&img](const float& f) { img.fillAmount = f; }, target, d);
}

// Writes all four channels, alpha included, so a fade running on the same image writes to the same
// value.
Tween& color(Image& img, const glm::vec4& target, float d) {
  return to<glm::vec4>(
      img.gameObject(), [&img] { return img.color; }, [&img](const glm::vec4& c) { img.color = c; },
      target, d);
}

Tween& color(Text& txt, const glm::vec4& target, float d) {
  return to<glm::vec4>(
      txt.gameObject(), [&txt] { return txt.color; }, [&txt](const glm::vec4& c) { txt.color = c; },
      target, d);
}

}  // namespace qb::engine::tween
