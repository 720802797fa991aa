/*
 * Runs the level selection and the turning of the city's camera. The handlers share curLevelId_
 * (from 1), nav_index (-1 left, 0 centre, 1 right) and the game status. They change these before
 * calling renderSelect, showViewButtons or the breathing fades, which read them. onStart leads
 * from the city to the selection, onSelectBack leads back, and onDifficulty goes on into a fight.
 * The fades renew themselves until the status leaves their screen, so each return to a screen
 * starts them again.
 */
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/Level.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/MainUI.h"
#include "game/screens/MainUIShared.h"
#include "game/screens/ScreenKit.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;
using namespace mainui;

void MainUI::onStart() {
  click();
  GameData& gd = GameData::Instance();
  SaveInfo* s = save();
  if (!s || levelCount() == 0) {
    Log::error("MainUI: no save or no level to select");
    return;
  }
  gd.gameStatus = GameStatus::SelectLevel;
  if (!s->levelInfoList) s->levelInfoList.emplace();
  auto& list = *s->levelInfoList;
  const int n = levelCount();
  // A new save gets a record for level 1 with its first stage open.
  if (list.empty()) {
    recordFor(*s, 0, 1);
    curLevelId_ = 1;
  } else {
    // More records than levels means repeats or levels unknown here. The first record of each
    // level is kept, the one recordIndex would find: levels 0, 1, 1 with two levels become 0, 1.
    if (static_cast<int>(list.size()) > n) {
      std::vector<LevelInfo> kept;
      for (const LevelInfo& r : list)
        if (recordIndex(kept, r.level) < 0) kept.push_back(r);
      list.swap(kept);
    }
    int pick = -1;
    for (const LevelInfo& r : list) {
      // Locked levels (0) and finished ones (6) are passed over, and the last match in list order
      // wins. Counts of 6, 3 and 1 for records 0, 1 and 2 pick record 2, which is level 3. With no
      // match the selection opens on level 1.
      if (r.unLock == 0 || r.unLock == 6) continue;
      // A stored record of a level this game does not have stays stored, never shown.
      if (r.level < 0 || r.level >= n || !levelById(r.level + 1)) continue;
      pick = r.level;
    }
    curLevelId_ = pick >= 0 ? pick + 1 : 1;
    curLevelInfo();
  }
  if (Level* lv = levelById(curLevelId_); lv && lv->cameraPos)
    cameraTo(lv->cameraPos->transform(), true);
  renderSelect();
  // The start button leaves at once and the selection follows half a second later.
  slide(startButtonSlide, true);
  slide(selectLevel, true, 0.5f);
  breatheArrows();
  showOf(nav_rightButton, false);
  showOf(nav_leftButton, false);
}

void MainUI::renderSelect() {
  Level* lv = levelById(curLevelId_);
  LevelInfo* info = curLevelInfo();
  // Without a level or its record the last drawing stays as it was.
  if (!lv || !info) return;
  put(select_titleText, lang(lv->name_));
  put(select_memoText, lang(lv->memo));
  // A stage won is marked: the level's count went past it.
  for (int k = 0; k < 5; ++k) {
    // With a count of 3, stages 1 and 2 carry the star and stages 1 to 3 can be pressed. A count
    // of 6 stars all five.
    const bool won = info->unLock > k + 1;
    put(levelButton_text[k], fmt::format("{}-{}{}", lv->id, k + 1, won ? " ★" : ""));
    if (levelButton[k]) levelButton[k]->interactable = info->unLock > k;
  }
  put(select_lockText, lockLine(*lv, *info));
  put(backButton_text, lang("back"));
  // On level 1 the previous arrow only clicks: it looks spent but still takes the press.
  if (preButton) preButton->looksDisabled = curLevelId_ <= 1;
  // The level ahead need not be open: a locked one can be looked at, and lockLine tells what opens
  // it.
  if (nextButton) nextButton->interactable = curLevelId_ < levelCount();
}

// Says what the next win opens, from the same count the stage buttons use.
std::string MainUI::lockLine(const Level& lv, const LevelInfo& info) const {
  MyI18N& i18n = MyI18N::Instance();
  if (info.unLock <= 0) {
    // Level 1 has no level before it, so the name is left empty.
    const Level* before = levelById(lv.id - 1);
    return i18n.getLang("select_lockedLevel", before ? lang(before->name_) : "");
  }
  // A count of 2 on level 3 names stage 3-3 as the one to open.
  if (info.unLock < 5)
    return i18n.getLang("select_nextOpens", fmt::format("{}-{}", lv.id, info.unLock + 1));
  // The fifth win opens the next level, if there is one.
  if (info.unLock == 5) {
    const Level* after = levelById(lv.id + 1);
    return after ? i18n.getLang("select_nextOpens", lang(after->name_)) : std::string();
  }
  return lang("select_allCleared");
}

void MainUI::onPre() {
  click();
  // The arrow still takes presses on level 1, so the handler itself must stop there.
  if (curLevelId_ < 2 || !levelById(curLevelId_ - 1)) return;
  --curLevelId_;
  renderSelect();
  if (Level* lv = levelById(curLevelId_); lv && lv->cameraPos)
    cameraTo(lv->cameraPos->transform(), true);
}

void MainUI::onNext() {
  click();
  // The id is looked up as well as compared with the count, so the selection never moves to an id
  // without a level.
  if (curLevelId_ >= levelCount() || !levelById(curLevelId_ + 1)) return;
  ++curLevelId_;
  renderSelect();
  if (Level* lv = levelById(curLevelId_); lv && lv->cameraPos)
    cameraTo(lv->cameraPos->transform(), true);
}

void MainUI::onDifficulty(int k) {
  click();
  Level* lv = levelById(curLevelId_);
  LevelInfo* info = curLevelInfo();
  // k counts from 1: a count of 2 admits stages 1 and 2, the same ones renderSelect leaves
  // pressable. StartFilght follows only if startFight accepts the stage.
  if (!lv || !info || info->unLock < k || !startFight) return;
  if (startFight(*lv, k)) StartFilght();
}

void MainUI::onSelectBack() {
  click();
  // Before breatheStart and showViewButtons, which act on the city status.
  GameData::Instance().gameStatus = GameStatus::MianCity;
  slide(startButtonSlide, false, 0.5f);
  slide(selectLevel, false);
  breatheStart();
  cameraHome(true);
  // The index first: the buttons show by the centre view's rule at once, not a refresh later.
  nav_index = 0;
  showViewButtons();
}

// The rule for the centre view: a side's button shows once the save has that side unlocked. In the
// side views onNavRight and onNavLeft set the buttons themselves.
void MainUI::showViewButtons() {
  SaveInfo* s = save();
  const bool city = GameData::Instance().gameStatus == GameStatus::MianCity;
  showOf(nav_rightButton, city && s && s->plantTa.unLock == 1 && nav_index == 0);
  showOf(nav_leftButton, city && s && s->monsterTa.unLock == 1 && nav_index == 0);
}

void MainUI::onNavRight() {
  click();
  GameData& gd = GameData::Instance();
  // The view buttons turn the city's camera only; a fight or a selection keeps its own.
  if (!cityStatus(gd.gameStatus)) return;
  // One press moves one view: from the left back to the centre, from the centre to the right. In
  // the right view it just clicks.
  if (nav_index == -1) {
    cameraHome(false);
    nav_index = 0;
    // Must come before showViewButtons, which hides both buttons while the status is still a side
    // view's.
    gd.gameStatus = GameStatus::MianCity;
    showViewButtons();
  } else if (nav_index == 0 && cameraRightPos) {
    cameraTo(cameraRightPos->transform(), false);
    nav_index = 1;
    // From the right view the left button is the way back.
    showOf(nav_rightButton, false);
    showOf(nav_leftButton, true);
    gd.gameStatus = GameStatus::MianCityRight;
  }
}

void MainUI::onNavLeft() {
  click();
  GameData& gd = GameData::Instance();
  if (!cityStatus(gd.gameStatus)) return;
  // The mirror of onNavRight: right to centre, centre to left. Without a camera anchor for the
  // left the view, the buttons and the status stay as they are.
  if (nav_index == 1) {
    cameraHome(false);
    nav_index = 0;
    gd.gameStatus = GameStatus::MianCity;
    showViewButtons();
  } else if (nav_index == 0 && cameraLeftPos) {
    cameraTo(cameraLeftPos->transform(), false);
    nav_index = -1;
    showOf(nav_rightButton, true);
    showOf(nav_leftButton, false);
    gd.gameStatus = GameStatus::MianCityLeft;
  }
}

// Moves and turns the rig to the anchor's world place in one second. The curve is used when asked
// for and not empty; otherwise the tweens keep their own easing.
void MainUI::cameraTo(Transform& anchor, bool curved) {
  GameObject* g = rig.get();
  if (!g) return;
  Transform* r = &g->transform();
  Tween& m = tween::move(*r, anchor.position(), 1.0f);
  Tween& q = tween::rotateTo(*r, anchor.rotation(), 1.0f);
  if (curved && !curve.empty()) {
    m.curve(curve);
    q.curve(curve);
  }
}

void MainUI::cameraHome(bool curved) {
  GameObject* g = rig.get();
  if (!g) return;
  Transform* r = &g->transform();
  // Home is the rig's zero place under its parent, not the world's origin, so moving the parent
  // moves the home view.
  Tween& m = tween::localMove(*r, {0, 0, 0}, 1.0f);
  Tween& q = tween::localRotate(*r, {0, 0, 0}, 1.0f);
  if (curved && !curve.empty()) {
    m.curve(curve);
    q.curve(curve);
  }
}

// One breath is 2.1 seconds in and 2.1 out, and its end calls this again. The status is tested
// before each half, so after the city is left the fade under way ends and no other follows.
void MainUI::breatheStart() {
  Image* img = startButton_maskImage.get();
  if (!img || !cityStatus(GameData::Instance().gameStatus)) return;
  Ref<MainUI> self = this;
  tween::fade(*img, 1, 2.1f).ease(Ease::InSine).unscaled().onComplete([self] {
    // The fade can end after the screen or its image is gone, so both are tested again.
    if (!self || !self->startButton_maskImage) return;
    if (!cityStatus(GameData::Instance().gameStatus)) return;
    tween::fade(*self->startButton_maskImage, 0, 2.1f)
        .ease(Ease::OutSine)
        .unscaled()
        .onComplete([self] {
          if (self) self->breatheStart();
        });
  });
}

void MainUI::breatheArrows() {
  Image* a = preButton_rawImage.get();
  Image* b = nextButton_rawImage.get();
  if (!a || !b || GameData::Instance().gameStatus != GameStatus::SelectLevel) return;
  Ref<MainUI> self = this;
  // The two arrows fade together, but just the previous arrow's fade carries the chain on. That
  // keeps them in step, and it is why both images are needed to begin.
  tween::fade(*b, 1, 2.1f).ease(Ease::InSine).unscaled();
  tween::fade(*a, 1, 2.1f).ease(Ease::InSine).unscaled().onComplete([self] {
    if (!self || !self->preButton_rawImage || !self->nextButton_rawImage) return;
    if (GameData::Instance().gameStatus != GameStatus::SelectLevel) return;
    tween::fade(*self->nextButton_rawImage, 0, 2.1f).ease(Ease::InSine).unscaled();
    tween::fade(*self->preButton_rawImage, 0, 2.1f)
        .ease(Ease::InSine)
        .unscaled()
        .onComplete([self] {
          if (self) self->breatheArrows();
        });
  });
}

}  // namespace qb::game
