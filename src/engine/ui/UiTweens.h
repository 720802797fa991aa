#pragma once
// Tweens of UI values, over tween::to (same delay, ease, curve, loops and onComplete). Each
// tween belongs to the element's GameObject: it dies with it, and tween::kill(obj) stops it.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace qb::engine {

class CanvasGroup;
class Image;
class RectTransform;
class Text;

namespace tween {

Tween& anchorMove(RectTransform& t, const glm::vec2& target, float duration);
// Opacity: a group's alpha, or the alpha of an image's or a text's colour.
Tween& fade(CanvasGroup& g, float alpha, float duration);
Tween& fade(Image& img, float alpha, float duration);
Tween& fade(Text& txt, float alpha, float duration);
Tween& fillAmount(Image& img, float target, float duration);
Tween& color(Image& img, const glm::vec4& target, float duration);
Tween& color(Text& txt, const glm::vec4& target, float duration);

}  // namespace tween
}  // namespace qb::engine
