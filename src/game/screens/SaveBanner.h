#pragma once
// The strip at the top of the screen that says the progress is not being saved, with the
// reason, from the first failed save until one succeeds. Self-contained: it builds its own
// strip and text, and shows them from the game state each frame, so any screen layout can
// take it by adding it to the canvas.
#include <string>

#include "engine/core/Component.h"

namespace qb::engine {
class GameObject;
class Text;
}  // namespace qb::engine

namespace qb::game {

class SaveBanner : public engine::ComponentOf<SaveBanner> {
 public:
  // Adds the banner as the last child of the canvas, over everything else.
  static SaveBanner& addTo(engine::GameObject& canvas);
  // The text shown for a save failure's reason, in the current language.
  static std::string textFor(const std::string& failure);

  void awake() override;
  void update() override;

  bool shown() const;
  const std::string& text() const;

 private:
  static constexpr double kRefusedSeconds = 4;

  engine::Ref<engine::GameObject> strip_;
  int refused_ = 0;
  double refusedAt_ = -1;
  engine::Ref<engine::Text> label_;
  std::string empty_;
};

}  // namespace qb::game
