#pragma once
// The results' next goal: the purchase the ranking (BestBuy) puts first for the player as the
// fight left them, what it changes (damage per second before and after), its price or what is
// still missing, and a button that opens the panel that sells it with that purchase in view.
// After a defeat one tip line says what to do about it. It redraws while the results are up,
// so a purchase made from its button shows the next goal on return.
//
// Children by name: "title", "line", "figure", "goButton" (0 caption), "price", "element"; the tip
// line is the sibling "goalTip".
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/progression/BestBuy.h"

namespace qb::engine {
class Button;
class Text;
}  // namespace qb::engine

namespace qb::game {

class NextGoalUI : public engine::ComponentOf<NextGoalUI> {
 public:
  static constexpr double kRefreshSeconds = 0.5;

  engine::Ref<engine::Text> title, line, figure, price, goCaption, tip;
  engine::Ref<engine::Button> goButton;
  engine::Ref<engine::GameObject> element;  // the goal's weapon's element tag

  // The goal shown now, if any.
  const std::optional<DamageBuy>& goal() const { return goal_; }
  void render();
  // Opens the shop on the weapon, or the wall on the element.
  void go();

  // "{0} to level {1}", "Buy {0}", ...: what the goal is, in the current language.
  static std::string lineOf(const DamageBuy& b);
  // A figure as the goal line shows it: whole above 100, else one decimal.
  static std::string figureText(double v);

  void awake() override;
  void update() override;

 private:
  std::optional<DamageBuy> goal_;
  double refreshLastTime_ = -1;
  bool wasOver_ = false;
};

}  // namespace qb::game
