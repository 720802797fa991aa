/*
 * Opens the shared tip dialog in its several forms (plain message, priced offer, reward with a
 * video, quit question) and checks its buttons, its text and which callbacks run. The usual path
 * is to set the wallet in save(), open a form, let the slide finish with settle(), press a button,
 * then read the dialog and the counters raised by the callbacks. The forms share one dialog
 * object, so several tests open a second form to see that nothing of the first remains. Video
 * endings are scripted through ads before the press, and a held one ends when the test calls
 * deliver().
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/PanelKit.h"
#include "game/state/Wallet.h"

namespace qb::game {
namespace {
using namespace qb::engine;

class MyTipUITest : public citytest::City {
 protected:
  bool shown(const Ref<Button>& b) { return b->gameObject().activeSelf(); }
  // One second outlasts a panel's slide, so the next press or form meets a dialog at rest.
  void settle() { h.run(1.0); }
};

TEST_F(MyTipUITest, EachFormSetsItsButtons) {
  struct Case {
    const char* name;
    int money, diamond;
    CostInfo cost;
    bool withAdAction;
    const char* adsMode;
    bool confirmClickable, adShown;
  };
  // Only the price's own currency counts: 9999 money does not help with a price of 10 diamonds
  // when 5 are held. A short wallet blocks the confirm button but leaves the video on offer.
  const Case cases[] = {
      {"money enough", 100, 0, wallet::money(100), true, "keep", true, true},
      {"money one short", 99, 0, wallet::money(100), true, "keep", false, true},
      {"diamonds short, money plenty", 9999, 5, wallet::diamond(10), true, "keep", false, true},
      {"no ad action", 0, 0, wallet::money(100), false, "keep", false, false},
      {"ads off", 0, 0, wallet::money(100), true, "off", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode is not set back inside the loop, so the "off" row has to stay last; "keep" leaves
    // the mode as it is.
    if (std::string(c.adsMode) == "off") MyAdController::Instance().setMode("off");
    save().Money.set(c.money);
    save().Diamond.set(c.diamond);
    // An empty Action stands for a form without a video, which must hide the ad button.
    MyTipUI::Action ad = c.withAdAction ? MyTipUI::Action([] {}) : MyTipUI::Action();
    gd().Tip(
        "tip", "qiang_tip", &c.cost, [] {}, ad);
    EXPECT_TRUE(shown(tip().button1));
    EXPECT_EQ(tip().button1->interactable, c.confirmClickable);
    EXPECT_EQ(shown(tip().adButton), c.adShown);
    EXPECT_NE(tip().text1->text.find(c.cost.getTipStr(MyI18N::Instance())), std::string::npos);
    // How much is missing, in the price's currency.
    const std::string shortLine = MyI18N::Instance().getLang(
        c.cost.costType == CostType::Money ? "missingMoney" : "missingDiamond",
        c.cost.Cost.get() - (c.cost.costType == CostType::Money ? c.money : c.diamond));
    // With 99 of 100 money the text must name 1 as missing. With exactly 100 the difference is 0,
    // and the line must be absent.
    EXPECT_EQ(tip().text1->text.find(shortLine) != std::string::npos, !c.confirmClickable);
    tipPanel().Hide();
    settle();
  }
}

// A form with one button has it in the middle, and the dialog hides what lies beneath it.
TEST_F(MyTipUITest, OneButtonStandsInTheMiddleOfAnOpaqueDialog) {
  gd().Tip("tip", "qiang_tip");
  ASSERT_FALSE(shown(tip().adButton));
  EXPECT_EQ(ui::rectOf(tip().button1->gameObject()).anchoredPosition().x, 0);
  EXPECT_EQ(tip().gameObject().getComponent<Image>()->color.a, 1);
  tipPanel().Hide();
  settle();
  // With two, they share the width again.
  const CostInfo price = wallet::money(100);
  gd().Tip(
      "tip", "qiang_tip", &price, [] {}, [] {});
  ASSERT_TRUE(shown(tip().adButton));
  // The confirm button has moved left of the middle to make room for the video button.
  EXPECT_LT(ui::rectOf(tip().button1->gameObject()).anchoredPosition().x, -50);
}

// The quit question's Cancel has the plain look, not the orange of a video; the next form's
// video button has its orange again.
TEST_F(MyTipUITest, CancelLooksPlainAndAVideoButtonAfterItIsOrangeAgain) {
  // Reads the colour afresh at each call, since the same image is tinted again by later forms.
  auto tint = [this] { return tip().adButton->gameObject().getComponent<Image>()->color; };
  const CostInfo price = wallet::money(100);
  gd().Tip(
      "tip", "qiang_tip", &price, [] {}, [] {});
  const glm::vec4 video = tint();
  tipPanel().Hide();
  settle();
  tip().Ask("tip", "quit_ask", [] {});
  ASSERT_TRUE(shown(tip().adButton));
  EXPECT_EQ(tip().adButton_text->text, MyI18N::Instance().getLang("cancel"));
  EXPECT_NE(tint(), video);
  EXPECT_EQ(tint(), kit::kGrey);  // the look of the other plain buttons (Back, Close)
  tipPanel().Hide();
  settle();
  gd().Tip(
      "tip", "qiang_tip", &price, [] {}, [] {});
  EXPECT_EQ(tint(), video);
}

TEST_F(MyTipUITest, APlainMessageAfterAnUnpayableOfferConfirmsAndClosesOnly) {
  // Both callbacks of the offer raise this one counter, so either of them surviving into the plain
  // message would show.
  int ran = 0;
  CostInfo price = wallet::money(100);
  gd().Tip(
      "tip", "qiang_tip", &price, [&] { ++ran; }, [&] { ++ran; });
  // Replaces the offer without hiding it first, so its price, its callbacks and its video button
  // all have to be cleared by the new form.
  gd().Tip("tip", "qiang_tip");
  settle();
  EXPECT_TRUE(tip().button1->interactable);
  EXPECT_FALSE(shown(tip().adButton));
  EXPECT_EQ(tip().button1_text->text, MyI18N::Instance().getLang("ok"));
  press(tip().button1);
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(tipPanel().isShow);
}

TEST_F(MyTipUITest, AConfirmThatOpensANewFormLeavesItOpen) {
  // The callback opens the second form while the first one's press is still being handled. Closing
  // the dialog after the callback without noticing the new form would take that form away.
  gd().Tip("tip", "qiang_tip", [this] { gd().Tip("tip", "ok"); });
  settle();
  const int first = tip().form();
  press(tip().button1);
  settle();
  // Exactly one more form was opened, so the number rises by one.
  EXPECT_EQ(tip().form(), first + 1);
  EXPECT_TRUE(tipPanel().isShow);
  EXPECT_EQ(tip().text1->text, MyI18N::Instance().getLang("ok"));
}

TEST_F(MyTipUITest, ThePriceIsCheckedAgainAtConfirm) {
  save().Money.set(100);
  CostInfo price = wallet::money(100);
  int bought = 0;
  gd().Tip("tip", "qiang_tip", &price, [&] {
    if (wallet::trySpend(price)) ++bought;
  });
  settle();
  ASSERT_TRUE(tip().button1->interactable);
  save().Money.set(50);  // spent elsewhere since the dialog opened
  press(tip().button1);
  // With 50 left for a price of 100 the press buys nothing and takes nothing; the dialog stays
  // open and its confirm button is now blocked.
  EXPECT_EQ(bought, 0);
  EXPECT_TRUE(tipPanel().isShow);
  EXPECT_FALSE(tip().button1->interactable);
  EXPECT_EQ(save().Money.get(), 50);
}

TEST_F(MyTipUITest, AnAdvertisementCompletionActsForItsOwnForm) {
  struct Case {
    const char* name;
    ScriptedAdService::Outcome outcome;
    bool replaceBeforeFinish;
    int rewards;
    bool dialogOpen;
  };
  // A reward belongs to the form that started the video, so the late row still pays once. The
  // dialog left open there is the newer form, which the old video must not close.
  const Case cases[] = {
      {"finished", ScriptedAdService::Outcome::Finished, false, 1, false},
      {"skipped", ScriptedAdService::Outcome::Skipped, false, 0, true},
      {"failed", ScriptedAdService::Outcome::Failed, false, 0, true},
      {"late, after a new form", ScriptedAdService::Outcome::Finished, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int rewards = 0;
    // The outcome is queued before the press that uses it, and Held keeps the video running until
    // deliver().
    ads->queue(c.outcome, ScriptedAdService::Timing::Held);
    gd().TipReward(
        "tip_title", "tip_needAdGetDouble", [] {}, [&] { ++rewards; });
    settle();
    press(tip().adButton);
    EXPECT_EQ(ads->held(), 1u);
    if (c.replaceBeforeFinish) gd().Tip("tip", "ok");
    // Read after the possible replacement, so the later comparison shows that the delivery itself
    // opened no form.
    const int form = tip().form();
    ads->deliver();
    settle();
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(tipPanel().isShow, c.dialogOpen);
    EXPECT_EQ(tip().form(), form);
    tipPanel().Hide();
    settle();
  }
}

TEST_F(MyTipUITest, AConfirmWhileItsVideoPlaysGrantsNothingMore) {
  int plain = 0, doubled = 0;
  ads->queue(ScriptedAdService::Outcome::Finished, ScriptedAdService::Timing::Held);
  gd().TipReward(
      "tip_title", "tip_needAdGetDouble", [&] { ++plain; }, [&] { ++doubled; });
  settle();
  press(tip().adButton);
  ASSERT_EQ(ads->held(), 1u);
  press(tip().button1);  // the video has not ended yet
  EXPECT_EQ(plain, 0);
  EXPECT_TRUE(tipPanel().isShow);
  ads->deliver();
  settle();
  // The sum catches a double grant whichever callback made it; plain was still 0 while the video
  // ran.
  EXPECT_EQ(plain + doubled, 1);
  EXPECT_FALSE(tipPanel().isShow);
}

TEST_F(MyTipUITest, ALayoutSlipIsNamedInTheLogAndCrashesNothing) {
  // The capture has to exist before the component is added, because the missing part is logged
  // during that call.
  LogCapture log;
  GameObject& bare = ui::createUiObject("BareTip", h.world().canvas.get());
  bare.addComponent<OpenUI>();
  MyTipUI& t = bare.addComponent<MyTipUI>();
  EXPECT_TRUE(log.containsError("MyTipUI: part \"button1\" is missing from the layout"));
  EXPECT_EQ(t.Tip("tip", "ok"), &t);  // shows, with nothing to fill
  h.run(1.0);
  EXPECT_TRUE(bare.getComponent<OpenUI>()->isShow);
}

}  // namespace
}  // namespace qb::game
