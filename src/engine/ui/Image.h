#pragma once
// A picture drawn over its RectTransform's rect, tinted by colour. fillAmount (0..1) shows only
// part of it, cut by fillMethod from fillOrigin:
//   Horizontal  origin Left or Right        (other origins read as Left)
//   Vertical    origin Bottom or Top        (other origins read as Bottom)
//   Radial360   a pie sweep starting at the Top, Right, Bottom or Left edge's midpoint,
//               clockwise unless `clockwise` is false
// A fill of 1 draws the whole picture whatever the method. An empty picture name draws a plain
// rectangle in the colour. Disabled images are neither drawn nor hit.
#include <string>

#include "engine/ui/Graphic.h"

namespace qb::engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public ComponentOf<Image, Graphic> {
 public:
  Image() : ComponentOf<Image, Graphic>(UiKind::Image) {}
  explicit Image(std::string pictureName) : Image() { picture = std::move(pictureName); }

  std::string picture;
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool clockwise = true;

  // fillAmount clamped to 0..1.
  float fill() const;
  // fillOrigin as the method reads it (see above).
  FillOrigin effectiveOrigin() const;
  // Sizes the rect to the picture's size from the PictureRegistry; returns false, logs and
  // leaves the size alone when the picture is not registered.
  bool setNativeSize();
};

}  // namespace qb::engine
