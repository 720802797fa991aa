/*
 * Resolves an Image's fill settings to values its fill method can use, and sizes its rect from the
 * registered picture size.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/PictureRegistry.h"
#include "engine/ui/RectTransform.h"

namespace qb::engine {

float Image::fill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

FillOrigin Image::effectiveOrigin() const {
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // An origin that belongs to another method, such as Top, falls back to Left instead of
      // failing.
      return fillOrigin == FillOrigin::Right ? FillOrigin::Right : FillOrigin::Left;
    case FillMethod::Vertical:
      return fillOrigin == FillOrigin::Top ? FillOrigin::Top : FillOrigin::Bottom;
    case FillMethod::Radial360:
      break;
  }
  return fillOrigin;
}

bool Image::setNativeSize() {
  const auto size = PictureRegistry::instance().size(picture);
  RectTransform* rt = RectTransform::of(gameObject());
  if (!size || !rt) {
    // An object without a RectTransform also ends here, with the same message.
    Log::errorf("picture {} has no size for {}", picture, gameObject().path());
    return false;
  }
  rt->setSize(glm::vec2(*size));
  return true;
}

}  // namespace qb::engine
