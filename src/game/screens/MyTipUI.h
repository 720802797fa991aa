#pragma once
// The one dialog: a plain message, a priced offer, a reward offer, a question and a message
// with a video, each with a confirm button and, where an advertisement can stand in, an
// advertisement button. Each form gets a
// number: a confirm or an advertisement completion acts for the form it was pressed on, so an
// action that opens a new form is not closed by the close that follows it, and a late
// advertisement completion closes only its own form, and only while it is shown. A price is
// checked again when confirm is pressed, and a price the player cannot pay says so under it.
// The dialog never pays: the confirm action does, through wallet::trySpend.
//
// The layout is MyTipUILayout beside it; bindParts() names the parts it binds.
// The second button is Cancel on a question; a form with one button shows it in the middle.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/state/CostInfo.h"

namespace qb::engine {
class Button;
class Text;
}  // namespace qb::engine

namespace qb::game {

class OpenUI;

class MyTipUI : public engine::ComponentOf<MyTipUI> {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Text> up_title;
  engine::Ref<engine::Button> up_closeButton;
  engine::Ref<engine::Text> text1;
  engine::Ref<engine::Button> button1;
  engine::Ref<engine::Text> button1_text;
  engine::Ref<engine::Button> adButton;
  engine::Ref<engine::Text> adButton_text;
  engine::Ref<OpenUI> openUi;
  Action action;
  Action adAction;

  MyTipUI();
  MyTipUI(const MyTipUI& o);

  MyTipUI* Tip(const std::string& title, const std::string& content);
  MyTipUI* TipBuy(const std::string& title, const std::string& content, const CostInfo* costInfo,
                  Action action, Action adAction);
  MyTipUI* Tip(const std::string& title, const std::string& content, const CostInfo* costInfo,
               Action action);
  MyTipUI* TipReward(const std::string& title, const std::string& content, Action action,
                     Action adAction);
  // A question: confirm runs the action, the second button is Cancel and only closes. Cancel
  // has the plain look; the orange one is for videos.
  MyTipUI* Ask(const std::string& title, const std::string& content, Action action);
  // A message whose second button is a video that grants adAction; adLabel (a shown text, not
  // a key) says what it grants. Without ads the message stands alone.
  MyTipUI* TipVideo(const std::string& title, const std::string& content, Action adAction,
                    const std::string& adLabel);

  // The number of the form shown last (0 before any).
  int form() const { return form_; }
  const std::optional<CostInfo>& cost() const { return cost_; }

  // Finds the layout's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void awake() override;

 private:
  void begin(const std::string& title);
  void priced(const std::string& content, const CostInfo* costInfo, Action a, Action ad);
  void show();
  // The second button as a video (orange) or as Cancel (plain).
  void secondLook(bool video);
  void onConfirm();
  void onAd();
  void onAdWatched(int form, const Action& reward);
  bool adsOffered() const;
  // The body of a priced form for the stock as it is now, and the confirm button with it.
  void showPrice();

  int form_ = 0;
  int adForm_ = 0;                        // the form whose video was asked for last
  int askForm_ = 0;                       // a question's form: its second button cancels
  glm::vec2 confirmAt_{0}, secondAt_{0};  // the two buttons' places as built
  glm::vec4 videoTint_{1};                // the second button's colour as built
  std::optional<CostInfo> cost_;
  std::string content_;
};

}  // namespace qb::game
