#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Service.h"
#include "engine/device/Clipboard.h"
#include "engine/device/HeadlessClipboard.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "game/progression/SetttingUI.h"
#include "game/screens/MyTipUI.h"
#include "game/services/MyAudioController.h"
#include "game/state/SaveStore.h"
#include "support/TempDir.h"

namespace qb::game::progtest {
namespace {

// Settings with the game bound to a real preferences store, so saves can be read back.
class SetttingUITest : public Progression {
 protected:
  SetttingUITest() {
    std::string err;
    prefs = engine::Preferences::open(dir / "p.sqlite", err);
    EXPECT_TRUE(GameData::Instance().bindStorage(*prefs, GameConfig{}, err)) << err;
  }
  ~SetttingUITest() override {
    GameData::Instance().unbindStorage();
    engine::Service<engine::Clipboard>::reset();
  }
  SaveInfo stored() { return *GameData::Instance().saveStore()->load().info; }
  engine::AudioSource& music() { return *MyAudioController::Instance->MusicPlayer; }

  test::TempDir dir{"qb_settings"};
  std::unique_ptr<engine::Preferences> prefs;
};

TEST_F(SetttingUITest, TheSwitchesReachTheSoundPlayerAndAreSavedAtOnce) {
  open("SetttingUI");
  ASSERT_TRUE(pressAt("SetttingUI/panel1/musicButton"));
  EXPECT_EQ(save().music, 0);
  EXPECT_EQ(music().volume, 0.0f);
  EXPECT_FALSE(settings().panel1_musicButton_open->gameObject().activeSelf());
  EXPECT_EQ(stored().music, 0);
  ASSERT_TRUE(pressAt("SetttingUI/panel1/musicButton"));
  EXPECT_EQ(music().volume, 1.0f);
  EXPECT_EQ(stored().music, 1);
  ASSERT_TRUE(pressAt("SetttingUI/panel1/audioButton"));
  EXPECT_EQ(save().audio, 0);
  EXPECT_EQ(stored().audio, 0);
  // A stored 2 reads as off; the switch turns it on.
  save().music = 2;
  settings().render();
  EXPECT_FALSE(settings().panel1_musicButton_open->gameObject().activeSelf());
  settings().onMusic();
  EXPECT_EQ(save().music, 1);
}

// The motion switches are stored at once beside the save; while reduced motion is on the shake
// switch shows off and takes no press, and it keeps its own choice for when reduced motion
// goes off again.
TEST_F(SetttingUITest, TheMotionSwitchesAreStoredAndReducedMotionHoldsTheShakeOff) {
  open("SetttingUI");
  auto shown = [&](const engine::Ref<engine::Image>& open) {
    return open->gameObject().activeSelf();
  };
  EXPECT_EQ(settings().motion_shakeLabel->text, "Screen shake");
  EXPECT_TRUE(shown(settings().motion_shakeButton_open));
  EXPECT_FALSE(shown(settings().motion_reducedButton_open));
  ASSERT_TRUE(pressAt("SetttingUI/motion/shakeButton"));
  EXPECT_FALSE(gd().motion().shakes());
  EXPECT_EQ(prefs->getInt("ScreenShake"), 0);
  EXPECT_FALSE(shown(settings().motion_shakeButton_open));
  ASSERT_TRUE(pressAt("SetttingUI/motion/shakeButton"));
  EXPECT_EQ(prefs->getInt("ScreenShake"), 1);

  ASSERT_TRUE(pressAt("SetttingUI/motion/reducedButton"));
  EXPECT_EQ(prefs->getInt("ReducedMotion"), 1);
  EXPECT_TRUE(shown(settings().motion_reducedButton_open));
  EXPECT_FALSE(shown(settings().motion_shakeButton_open));
  EXPECT_FALSE(settings().motion_shakeButton->interactable);
  settings().motion_shakeButton->invokeClick();  // let through anyway: nothing changes
  EXPECT_TRUE(gd().motion().screenShake);
  EXPECT_FALSE(gd().motion().shakes());
  ASSERT_TRUE(pressAt("SetttingUI/motion/reducedButton"));
  EXPECT_EQ(prefs->getInt("ReducedMotion"), 0);
  EXPECT_TRUE(shown(settings().motion_shakeButton_open));
  EXPECT_TRUE(settings().motion_shakeButton->interactable);
}

// The sound switch's own click sounds only if effects were on before the press.
TEST_F(SetttingUITest, TheSoundSwitchClicksOnlyWhenSwitchedOff) {
  auto& mixer = engine::Service<engine::AudioBackend>::emplace<engine::NullAudioBackend>();
  settings().onAudio();  // on -> off: the click comes first, while still on
  EXPECT_EQ(mixer.playCount("button"), 1u);
  settings().onAudio();  // off -> on: silent
  EXPECT_EQ(mixer.playCount("button"), 1u);
  engine::Service<engine::AudioBackend>::reset();
}

// A new language re-renders every panel on screen, not only the settings.
TEST_F(SetttingUITest, ALanguageChangeRefreshesEveryPanelOnScreen) {
  MyI18N::Instance().change(LanguageType::English);
  open("ShopUI");
  open("SetttingUI");
  const std::string english = shop().cellOf(1)->levelText->text;
  settings().langButtonList[2]->invokeClick();  // German
  EXPECT_EQ(MyI18N::Instance().currLanguage, LanguageType::German);
  EXPECT_NE(shop().cellOf(1)->levelText->text, english);
  EXPECT_EQ(shop().cellOf(1)->levelText->text, MyI18N::Instance().getLang("level ") + "1");
  EXPECT_EQ(settings().up_title->text, MyI18N::Instance().getLang("setting"));
  EXPECT_EQ(settings().langButtonList[2]->gameObject().getComponent<engine::Image>()->color,
            settings().colorSelect);
}

// A clipboard that drops what it is given.
struct DeafClipboard : engine::Clipboard {
  std::string text() const override { return ""; }
  void setText(std::string_view) override {}
};

TEST_F(SetttingUITest, ACopyThatMissesTheClipboardSaysSo) {
  open("SetttingUI");
  engine::Service<engine::Clipboard>::install(std::make_shared<DeafClipboard>());
  settings().onCopy();
  const std::string number = gd().qqQun;
  EXPECT_EQ(tip().text1->text, MyI18N::Instance().getLang("tip_copyFailed", number));
  engine::Service<engine::Clipboard>::install(std::make_shared<engine::HeadlessClipboard>());
  settings().onCopy();
  EXPECT_EQ(engine::Service<engine::Clipboard>::get().text(), number);
  EXPECT_EQ(tip().text1->text, MyI18N::Instance().getLang("tip_copySuccess"));
}

// The gear is for the bare city: any panel on screen hides it, so it never sits over a
// panel's own close button.
TEST_F(SetttingUITest, TheGearHidesWhilePanelsAreOpen) {
  GameObject& gear = *settings().openButton.get();
  h.frames(1);
  EXPECT_TRUE(gear.activeSelf());
  open("ShopUI");
  EXPECT_FALSE(gear.activeSelf());
  openUiOf("ShopUI").Hide();
  h.run(0.7);
  EXPECT_TRUE(gear.activeSelf());
}

}  // namespace
}  // namespace qb::game::progtest
