#pragma once
// A skill button of the battle HUD. A use takes one item of the stock, starts or extends the
// timed effect (one more stack, a full duration from now), launches the area strike for id 3,
// and starts the button's cool-down. Its parts (built by the world builder's skill bar) are
// bound by name in bindParts().
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace qb::engine {
class Image;
class Text;
class Button;
}  // namespace qb::engine

namespace qb::game {

class SkillHint;
class SmallSkill;
class SkillMove;
struct SkillWrapper;

class Skill : public engine::ComponentOf<Skill> {
 public:
  int id = 0;
  int duration = 10;
  engine::Ref<engine::GameObject> smallSkillTemplate;
  engine::Ref<SmallSkill> SmallSkill_;
  engine::Ref<engine::Image> image1, image2, imageMask;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> boomTemplate;
  float bit = 0.1f;
  float curAmount = 1;
  double refreshLastTime = 0;
  bool isHave = false;
  glm::vec3 boom_offset{0, 10, 0};
  // Where indicators go: the HUD's skill grid.
  engine::Ref<engine::GameObject> skillGrid;
  // Optional parts of the button beyond children 0-3: child 4 shows the cool-down's seconds
  // and, while the button is locked, takes presses (a button that cannot be used shakes);
  // texts under the mask's badge (its child 0) outline the stock count, and those under its
  // child 1 the seconds.
  engine::Ref<engine::Text> secondsText;
  engine::Ref<engine::Button> lockedCatcher;
  std::vector<engine::Ref<engine::Text>> countOutline;
  std::vector<engine::Ref<engine::Text>> secondsOutline;
  // The bar's line on where skills come from: a press with nothing in stock shows it.
  engine::Ref<SkillHint> hint;

  void render();
  void boom();
  static SkillWrapper* getSkillWrapperById(int id);
  void destorySmallSkill(SmallSkill& smallSkill);
  // The effect of this skill is over: its entry and the link to its indicator go.
  void effectEnded();
  // The button's click handler.
  void onClick();
  // Ready to use: has stock and the cool-down is over.
  bool ready() const;
  // Whole seconds of cool-down left as the button shows them; 0 when not cooling down.
  int cooldownSeconds() const;
  // A press on the locked button: a short sideways shake (one at a time) and, with nothing in
  // stock, the line on where skills come from.
  void shake();
  bool shaking() const { return !shake_.expired(); }

  // Finds the button's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void awake() override;
  void start() override;
  void update() override;

 private:
  void showLockState();
  bool hooked_ = false;
  engine::TweenHandle shake_;
};

}  // namespace qb::game
