#pragma once
// The first-time guide, once per save and skippable. Its steps, in order: a hand on Start in
// the new city, a hand swinging over the joystick with "drag to aim" in the first fight, a
// moment later a hand on the skill bar saying where skills come from (a fight starts with
// none), and after the first win a hand on the tower that sells the purchase that helps most
// (BestBuy's next goal), then on that purchase in its panel. Each step is marked done in the save
// record (SaveInfo::guide) as it is done or passed by; Skip marks all of them. Apart from the
// steps, a short line says what each tower is for the moment it is built, while the guide is not
// skipped. Other screens may point the hand at a button for a moment (pointAt).
//
// Everything here is drawn over the game and lets taps through, but for the Skip button, which
// sits at the top centre where no other control is.
//
// Children by name: "hand" (Image), "bubble" (0 "text"), "notice" (0 "text"), "skipButton"
// (0 caption).
#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/progression/BestBuy.h"

namespace qb::engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace qb::engine

namespace qb::game {

class GuideUI : public engine::ComponentOf<GuideUI> {
 public:
  // SaveInfo::guide bits.
  enum Step : int32_t { kStart = 1, kAim = 2, kSpend = 4, kSkipped = 8, kSkills = 16 };
  static constexpr double kNoticeSeconds = 4.0;
  // The skills step: how long after the aim step it waits, and how long it shows.
  static constexpr double kSkillsAfterAim = 2.0, kSkillsSeconds = 5.0;
  // Of the stick held over; a drag, not a brush, and the step is done.
  static constexpr float kAimSeconds = 0.05f;

  engine::Ref<engine::Image> hand;
  engine::Ref<engine::GameObject> bubble, notice;
  engine::Ref<engine::Text> bubbleText, noticeText, skipCaption;
  engine::Ref<engine::Button> skipButton;

  GuideUI();
  GuideUI(const GuideUI& o);

  // The step the guide shows now (0: none).
  Step showing() const { return showing_; }
  void skip();
  // Points the hand at a button for a few seconds, with a line (empty: none).
  void pointAt(engine::Button& b, std::string line, double seconds = 3.0);

  void awake() override;
  void update() override;

 private:
  bool done(Step s) const;
  void mark(Step s);
  void stepStart();
  void stepAim();
  void stepSpend();
  void stepSkills();
  void pollTowers();
  // The hand's fingertip at a screen point, the bubble beside it.
  void pointTo(glm::vec2 screen, const std::string& line);
  void hide();
  engine::RectTransform* root() const;

  Step showing_{};
  bool shownThisFrame_ = false;
  float aimHeld_ = 0;
  double aimDoneAt_ = 0;     // real time the aim step was done in this run (0: not here)
  double skillsUntil_ = -1;  // the skills step shows until then (-1: not yet shown)
  engine::Ref<engine::GameObject> skillBar_;
  double lastReal_ = 0;
  bool panelSeen_ = false;
  std::optional<DamageBuy> goal_;
  double goalAt_ = -1;
  int towers_[5] = {-1, -1, -1, -1, -1};
  double noticeUntil_ = 0;
  engine::Ref<engine::Button> pointed_;
  std::string pointedLine_;
  double pointedUntil_ = 0;
};

}  // namespace qb::game
