#pragma once
// The line over the skill bar that says where skills come from. A press on a skill button with
// nothing in stock shows it for a few seconds (real time, so a paused fight does not keep it).
// It lives on the bar; its child "bubble" (with a Text below it) is what shows.
#include "engine/core/Component.h"

namespace qb::engine {
class Text;
}  // namespace qb::engine

namespace qb::game {

class SkillHint : public engine::ComponentOf<SkillHint> {
 public:
  static constexpr double kSeconds = 3.0;

  engine::Ref<engine::GameObject> bubble;
  engine::Ref<engine::Text> text;

  void show();
  bool shown() const;

  void awake() override;
  void update() override;

 private:
  double until_ = 0;
};

}  // namespace qb::game
