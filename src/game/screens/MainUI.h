#pragma once
// The main overlay around a fight: the money and diamond header, the breathing start button,
// level selection with its difficulty buttons and arrows, the city's two view buttons, the
// fight HUD (score board, joystick, skill bar, pause and fast-forward), the results with their
// rewards and advertisement doubling, and the pause panel. A refresh every half second turns a
// pending result into the results panel; about every 10 s it saves the game.
//
// The selection holds the level shown by its id and finds that level's record by its index in
// the record list each time, so the record a victory raises is always the level's own, however
// the list grows. Stored records for levels that do not exist are skipped, never shown, and
// kept stored.
//
// Pausing is the player's own: the status stays as it is (the ads use Pause), and the game's
// time scale at 0 freezes everything timed by game time while the panels run on real time.
// Fast-forward runs two game steps a frame, so a fight plays out as it would at normal speed.
//
// Its layout is MainUILayout beside it; its behaviour is MainUI.cpp (binding, the refresh),
// MainUISelection.cpp, MainUIFight.cpp (the HUD, pause and speed) and MainUIResults.cpp; the
// builder hands it only what is not a part of it: the camera rig and the city's side views, the
// easing curve and the world's start paths.
#include <array>
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"

namespace qb::engine {
class Button;
class Image;
class Text;
class RectTransform;
class Transform;
}  // namespace qb::engine

namespace qb::game {

class Level;
class OpenUI;
class FightController;
struct LevelInfo;
struct SaveInfo;

// One slide-in piece of the HUD: where it is put away (0) and where it is in view (1).
struct SlidePiece {
  engine::Ref<engine::GameObject> obj;
  glm::vec2 pos0{0}, pos1{0};
};

class MainUI : public engine::ComponentOf<MainUI> {
 public:
  static constexpr double kRefreshSeconds = 0.5;
  static constexpr double kSaveSeconds = 10;
  static constexpr double kRetrySeconds = 3;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr int kFastSteps = 2;
  // The preferences entry of the speed choice.
  static constexpr const char* kFastForwardKey = "FastForward";

  // Header.
  engine::Ref<engine::Text> moneyText, diamondPanel_diamondText;
  // Start button and selection.
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Text> startButton_text, backButton_text;
  engine::Ref<engine::Image> startButton_maskImage;
  engine::Ref<engine::Text> select_titleText, select_memoText;
  // What the shown level's next stage takes, or that it is all cleared.
  engine::Ref<engine::Text> select_lockText;
  engine::Ref<engine::Button> preButton, nextButton, backButton;
  engine::Ref<engine::Image> preButton_rawImage, nextButton_rawImage;
  std::array<engine::Ref<engine::Button>, 5> levelButton;
  std::array<engine::Ref<engine::Text>, 5> levelButton_text;
  engine::Ref<engine::Button> nav_rightButton, nav_leftButton;
  engine::Ref<engine::GameObject> cameraRightPos, cameraLeftPos;
  int nav_index = 0;
  // Score board; the danger icon changes with the colour, so the warning never rests on it.
  engine::Ref<engine::Text> scoreImage_waveText, scoreImage_killCountText, scoreImage_leftCountText;
  engine::Ref<engine::Image> scoreImage_leftIcon;
  engine::Ref<engine::Button> pauseButton, speedButton;
  engine::Ref<engine::Text> speedButton_text;
  // Results.
  engine::Ref<OpenUI> sl_openUI;
  engine::Ref<engine::GameObject> bgImage0;
  engine::Ref<engine::Text> sl_titleImage_titleText, sl_titleImage_levelText;
  engine::Ref<engine::Text> sl_waveLabel, sl_waveText, sl_killLabel, sl_killText, sl_moneyLabel,
      sl_moneyText, sl_diamondLabel, sl_dinamodText, sl_newBestText;
  engine::Ref<engine::Button> sl_backButton, sl_nextButton, sl_adMoneyButton, sl_adDiamondButton,
      sl_adRetryButton;
  engine::Ref<engine::Text> sl_backButton_text, sl_nextButton_text, sl_adMoneyButton_text,
      sl_adDiamondButton_text, sl_adRetryButton_text;
  // Pause panel.
  engine::Ref<OpenUI> pause_openUI;
  engine::Ref<engine::Text> pause_titleText, pause_resumeText, pause_cityText;
  engine::Ref<engine::Button> pause_resumeButton, pause_cityButton;

  SlidePiece selectLevel, startButtonSlide, joy, skill, scoreImage;
  engine::AnimationCurve curve;  // easing of every camera-rig move
  double refreshLastTime = 0, refreshLastTime2 = 0;

  // The world's one start path for each kind of fight; false when refused.
  std::function<bool(Level&, int)> startFight;
  std::function<bool(int)> startEndless;
  // A run that reports the end of the fight itself (the headless autoplay) leaves a pending
  // result pending: no results panel, no payout.
  bool holdResults = false;
  // The camera rig (the weapon controller's object).
  engine::Ref<engine::GameObject> rig;

  MainUI();
  MainUI(const MainUI& o);

  // Raises the endless records to this run's kills and wave (1-based); true when one rose.
  bool keepEndlessRecords(int kills, int wave);
  // Rewards of a fight from its kill money divided by 10.
  static int calaMoney(int killCount) { return killCount <= 50 ? killCount : killCount + 100; }
  static int calaDiamond(int killCount) { return killCount >= 200 ? 1 : 0; }

  // Level selection.
  void onStart();
  void onSelectBack();
  void onPre();
  void onNext();
  void onDifficulty(int k);
  void onNavRight();
  void onNavLeft();
  void renderSelect();
  int curLevelId() const { return curLevelId_; }
  // The record of the level shown, found (or made) by its index; null without a save.
  LevelInfo* curLevelInfo();

  // Fight HUD and results.
  bool StartFilght();
  // Starts the endless run through the world and slides its HUD in only if it started.
  bool StartWuJin(int startLevel);
  void EndFilght();
  void render_胜利(bool isWin);
  void onResultsBack();
  void onResultsNext();
  void onRetry();
  void onAdMoney();
  void onAdDiamond();
  void amin_数字动画(engine::Ref<engine::Text> text, int start, int end);
  // Money and diamonds the last results paid (before any doubling).
  int paidMoney() const { return paidMoney_; }
  int paidDiamond() const { return paidDiamond_; }
  bool newBest() const { return newBest_; }

  // Pause and fast-forward.
  bool paused() const { return paused_; }
  void pauseFight();
  void resumeFight();
  void onPauseToCity();
  void togglePause();
  // remember: stored for the next start of the game (a headless run does not).
  void setFastForward(bool on, bool remember = true);
  bool fastForward() const;

  // Finds the layout's parts (MainUILayout) by name, and the joystick and the skill bar beside
  // them on the canvas; false (and a line per part) when one is missing. The pieces that slide
  // take where they stand now as their place in view.
  bool bindParts();
  void awake() override;
  void start() override;
  void update() override;

 private:
  void refresh();
  void refreshScore();
  void showViewButtons();
  void cameraTo(engine::Transform& anchor, bool curved);
  void cameraHome(bool curved);
  void breatheStart();
  void breatheArrows();
  void hudIn(bool at_once = false);
  void hudOut(bool scoreToo);
  void applySpeed();
  void leaveFight();
  engine::Routine Cro_数字动画(engine::Ref<engine::Text> text, int start, int end);
  FightController* fight() const;
  int levelCount() const;
  Level* levelById(int id) const;
  // The selection's line under the description: what opens the level or its next stage.
  std::string lockLine(const Level& lv, const LevelInfo& info) const;

  int curLevelId_ = 1;
  int paidMoney_ = 0, paidDiamond_ = 0;
  bool newBest_ = false;
  bool paused_ = false;
  bool hudShown_ = false;
  bool fastForward_ = false;
};

}  // namespace qb::game
