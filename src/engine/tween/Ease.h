#pragma once
// Robert Penner's easing functions over t in [0, 1]; Back and Elastic overshoot.
#include <optional>
#include <string_view>

namespace qb::engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

float evaluate(Ease ease, float t);
// "OutQuad" -> Ease::OutQuad; nullopt for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace qb::engine
