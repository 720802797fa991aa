#include "game/screens/MainUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/WqController.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/OpenUI.h"
#include "game/services/MyAdController.h"
#include "game/services/MyAudioController.h"
#include "game/state/AchvInfo.h"
#include "game/state/BattleTypes.h"
#include "game/state/GameData.h"
#include "game/state/SaveStore.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;

namespace {

// White, and an orange-red that stays darker than white and apart from it for red-blind and
// green-blind eyes; the icon and the "!" carry the warning for anyone who sees no colour.
const glm::vec4 kSafe{1, 1, 1, 1};
const glm::vec4 kDanger{1.0f, 0.33f, 0.16f, 1};

void click() {
  if (MyAudioController* a = MyAudioController::Instance.get()) a->PlayButton();
}
std::string lang(const std::string& key) { return MyI18N::Instance().getLang(key); }
void setText(Text* t, const std::string& s) {
  if (t) t->text = s;
}
void setShown(Button* b, bool shown) {
  if (b) b->gameObject().setActive(shown);
}
void slide(SlidePiece& p, bool in, float delay = 0) {
  GameObject* o = p.obj.get();
  if (!o) return;
  tween::anchorMove(ui::rectOf(*o), in ? p.pos1 : p.pos0, MainUI::kSlideSeconds)
      .delay(delay)
      .unscaled();
}
SaveInfo* save() {
  GameData& gd = GameData::Instance();
  return gd.saveInfo ? &*gd.saveInfo : nullptr;
}
bool cityStatus(GameStatus s) {
  return s == GameStatus::MianCity || s == GameStatus::MianCityLeft ||
         s == GameStatus::MianCityRight;
}
// The first record of a level index, by its position in the list; -1 when there is none.
int recordIndex(const std::vector<LevelInfo>& list, int level) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].level == level) return static_cast<int>(i);
  return -1;
}
// The record of a level index, made with the count given when the list has none.
LevelInfo& recordFor(SaveInfo& s, int level, int unLock) {
  if (!s.levelInfoList) s.levelInfoList.emplace();
  auto& list = *s.levelInfoList;
  int i = recordIndex(list, level);
  if (i < 0) {
    LevelInfo info;
    info.level = level;
    info.unLock = unLock;
    info.tzTimes = 5;
    list.push_back(info);
    i = static_cast<int>(list.size()) - 1;
  }
  return list[static_cast<size_t>(i)];
}

}  // namespace

MainUI::MainUI() { GameData::Instance().MainUi = this; }
MainUI::MainUI(const MainUI& o) : ComponentOf(o) { GameData::Instance().MainUi = this; }

FightController* MainUI::fight() const { return GameData::Instance().fightController.get(); }

int MainUI::levelCount() const {
  FightController* f = fight();
  return f ? static_cast<int>(f->levelList.size()) : 0;
}

Level* MainUI::levelById(int id) const {
  FightController* f = fight();
  if (!f) return nullptr;
  for (auto& l : f->levelList)
    if (l && l->id == id) return l.get();
  return nullptr;
}

LevelInfo* MainUI::curLevelInfo() {
  SaveInfo* s = save();
  if (!s) return nullptr;
  return &recordFor(*s, curLevelId_ - 1, curLevelId_ == 1 ? 1 : 0);
}

void MainUI::awake() {
  auto on = [this](Button* b, void (MainUI::*fn)()) {
    if (!b) return;
    Ref<MainUI> self = this;
    b->addOnClick([self, fn] {
      if (self) ((*self).*fn)();
    });
  };
  on(startButton.get(), &MainUI::onStart);
  on(backButton.get(), &MainUI::onSelectBack);
  on(preButton.get(), &MainUI::onPre);
  on(nextButton.get(), &MainUI::onNext);
  on(nav_rightButton.get(), &MainUI::onNavRight);
  on(nav_leftButton.get(), &MainUI::onNavLeft);
  on(sl_backButton.get(), &MainUI::onResultsBack);
  on(sl_nextButton.get(), &MainUI::onResultsNext);
  on(sl_adRetryButton.get(), &MainUI::onRetry);
  on(sl_adMoneyButton.get(), &MainUI::onAdMoney);
  on(sl_adDiamondButton.get(), &MainUI::onAdDiamond);
  on(pauseButton.get(), &MainUI::togglePause);
  on(pause_resumeButton.get(), &MainUI::resumeFight);
  on(pause_cityButton.get(), &MainUI::onPauseToCity);
  if (Button* b = speedButton.get()) {
    Ref<MainUI> self = this;
    b->addOnClick([self] {
      if (!self) return;
      click();
      self->setFastForward(!self->fastForward());
    });
  }
  for (int k = 0; k < 5; ++k) {
    if (!levelButton[k]) continue;
    Ref<MainUI> self = this;
    levelButton[k]->addOnClick([self, k] {
      if (self) self->onDifficulty(k + 1);
    });
  }
  for (SlidePiece* p : {&selectLevel, &joy, &skill, &scoreImage})
    if (p->obj) ui::rectOf(*p->obj).setAnchoredPosition(p->pos0);
  if (startButtonSlide.obj)
    ui::rectOf(*startButtonSlide.obj).setAnchoredPosition(startButtonSlide.pos1);
  if (FightController* f = fight()) f->cameraCurve = curve;
}

void MainUI::start() {
  setText(startButton_text.get(), lang("start"));
  // A game opened straight into a fight (the command line, the harness) shows its HUD.
  if (GameData::Instance().gameStatus == GameStatus::Fight) {
    hudIn(true);
  } else if (startButtonSlide.obj) {
    ui::rectOf(*startButtonSlide.obj).setAnchoredPosition(startButtonSlide.pos0);
    breatheStart();
  }
  if (SaveStore* st = GameData::Instance().saveStore())
    if (auto v = st->preferences().getInt(kFastForwardKey)) fastForward_ = *v == 1;
  showViewButtons();
  applySpeed();
}

// ---- Level selection ---------------------------------------------------------------------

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
  if (list.empty()) {
    recordFor(*s, 0, 1);
    curLevelId_ = 1;
  } else {
    if (static_cast<int>(list.size()) > n) {
      std::vector<LevelInfo> kept;
      for (const LevelInfo& r : list)
        if (recordIndex(kept, r.level) < 0) kept.push_back(r);
      list.swap(kept);
    }
    int pick = -1;
    for (const LevelInfo& r : list) {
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
  slide(startButtonSlide, true);
  slide(selectLevel, true, 0.5f);
  breatheArrows();
  setShown(nav_rightButton.get(), false);
  setShown(nav_leftButton.get(), false);
}

void MainUI::renderSelect() {
  Level* lv = levelById(curLevelId_);
  LevelInfo* info = curLevelInfo();
  if (!lv || !info) return;
  setText(select_titleText.get(), lang(lv->name_));
  setText(select_memoText.get(), lang(lv->memo));
  for (int k = 0; k < 5; ++k) {
    setText(levelButton_text[k].get(), fmt::format("{}-{}", lv->id, k + 1));
    if (levelButton[k]) levelButton[k]->interactable = info->unLock > k;
  }
  setText(backButton_text.get(), lang("back"));
  if (preButton) preButton->interactable = curLevelId_ > 1;
  if (nextButton) nextButton->interactable = curLevelId_ < levelCount();
}

void MainUI::onPre() {
  click();
  if (curLevelId_ < 2 || !levelById(curLevelId_ - 1)) return;
  --curLevelId_;
  renderSelect();
  if (Level* lv = levelById(curLevelId_); lv && lv->cameraPos)
    cameraTo(lv->cameraPos->transform(), true);
}

void MainUI::onNext() {
  click();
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
  if (!lv || !info || info->unLock < k || !startFight) return;
  if (startFight(*lv, k)) StartFilght();
}

void MainUI::onSelectBack() {
  click();
  GameData::Instance().gameStatus = GameStatus::MianCity;
  slide(startButtonSlide, false, 0.5f);
  slide(selectLevel, false);
  breatheStart();
  cameraHome(true);
  showViewButtons();
  nav_index = 0;
}

void MainUI::showViewButtons() {
  SaveInfo* s = save();
  const bool city = GameData::Instance().gameStatus == GameStatus::MianCity;
  setShown(nav_rightButton.get(), city && s && s->plantTa.unLock == 1 && nav_index == 0);
  setShown(nav_leftButton.get(), city && s && s->monsterTa.unLock == 1 && nav_index == 0);
}

void MainUI::onNavRight() {
  click();
  GameData& gd = GameData::Instance();
  // The view buttons turn the city's camera only; a fight or a selection keeps its own.
  if (!cityStatus(gd.gameStatus)) return;
  if (nav_index == -1) {
    cameraHome(false);
    nav_index = 0;
    gd.gameStatus = GameStatus::MianCity;
    showViewButtons();
  } else if (nav_index == 0 && cameraRightPos) {
    cameraTo(cameraRightPos->transform(), false);
    nav_index = 1;
    setShown(nav_rightButton.get(), false);
    setShown(nav_leftButton.get(), true);
    gd.gameStatus = GameStatus::MianCityRight;
  }
}

void MainUI::onNavLeft() {
  click();
  GameData& gd = GameData::Instance();
  if (!cityStatus(gd.gameStatus)) return;
  if (nav_index == 1) {
    cameraHome(false);
    nav_index = 0;
    gd.gameStatus = GameStatus::MianCity;
    showViewButtons();
  } else if (nav_index == 0 && cameraLeftPos) {
    cameraTo(cameraLeftPos->transform(), false);
    nav_index = -1;
    setShown(nav_rightButton.get(), true);
    setShown(nav_leftButton.get(), false);
    gd.gameStatus = GameStatus::MianCityLeft;
  }
}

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
  Tween& m = tween::localMove(*r, {0, 0, 0}, 1.0f);
  Tween& q = tween::localRotate(*r, {0, 0, 0}, 1.0f);
  if (curved && !curve.empty()) {
    m.curve(curve);
    q.curve(curve);
  }
}

void MainUI::breatheStart() {
  Image* img = startButton_maskImage.get();
  if (!img || !cityStatus(GameData::Instance().gameStatus)) return;
  Ref<MainUI> self = this;
  tween::fade(*img, 1, 2.1f).ease(Ease::InSine).unscaled().onComplete([self] {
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

// ---- Fight HUD ----------------------------------------------------------------------------

void MainUI::hudIn(bool at_once) {
  hudShown_ = true;
  // A fight opened without the selection (the command line) puts the start button away too.
  for (SlidePiece* p : {&joy, &skill, &scoreImage, &startButtonSlide}) {
    if (!p->obj) continue;
    p->obj->setActive(true);
    const bool start = p == &startButtonSlide;
    // A game that opens in a fight has nothing to slide from: its HUD stands in place.
    if (at_once)
      ui::rectOf(*p->obj).setAnchoredPosition(p->pos1);
    else
      slide(*p, true, start ? 0.0f : 0.4f);
  }
  setShown(pauseButton.get(), true);
  setShown(speedButton.get(), true);
  refreshScore();
  applySpeed();
}

void MainUI::hudOut(bool scoreToo) {
  slide(joy, false);
  slide(skill, false);
  if (scoreToo) {
    slide(scoreImage, false);
    hudShown_ = false;
  }
  setShown(pauseButton.get(), false);
  setShown(speedButton.get(), false);
  if (auto* e = Engine::currentOrNull()) e->setStepsPerFrame(1);
}

bool MainUI::StartFilght() {
  if (GameData::Instance().gameStatus != GameStatus::Fight) return false;
  slide(selectLevel, false);
  hudIn();
  applySpeed();
  return true;
}

bool MainUI::StartWuJin(int startLevel) {
  if (!startEndless || !startEndless(startLevel)) return false;
  // A run counts at its start, and is kept even if the game ends before its results.
  if (SaveInfo* s = save()) {
    s->monsterTa.Challenge.add(1);
    GameData::Instance().saveData();
  }
  slide(selectLevel, false);
  hudIn();
  applySpeed();
  nav_index = 0;
  setShown(nav_rightButton.get(), false);
  setShown(nav_leftButton.get(), false);
  slide(startButtonSlide, true);
  return true;
}

void MainUI::EndFilght() {
  slide(selectLevel, true, 0.4f);
  hudOut(true);
}

void MainUI::update() {
  const double now = Time::realtimeSinceStartup();
  if (now - refreshLastTime > kRefreshSeconds) refresh();
  // The player's pause holds whatever the ads restore when their video ends.
  if (paused_) {
    if (auto* e = Engine::currentOrNull(); e && e->time().timeScale != 0) e->setTimeScale(0);
    const GameStatus st = GameData::Instance().gameStatus;
    if (st != GameStatus::Fight && st != GameStatus::Pause) resumeFight();
  }
  if (bgImage0 && bgImage0->activeInHierarchy())
    bgImage0->transform().setLocalEulerAngles(bgImage0->transform().localEulerAngles() +
                                              glm::vec3(0, 0, -0.2f));
}

void MainUI::refresh() {
  GameData& gd = GameData::Instance();
  const double now = Time::realtimeSinceStartup();
  refreshLastTime = now;
  setText(startButton_text.get(), lang("start"));
  if (SaveInfo* s = save()) {
    setText(moneyText.get(), fmt::format("${}", s->Money.get()));
    setText(diamondPanel_diamondText.get(), fmt::format("{}", s->Diamond.get()));
  }
  switch (gd.gameStatus) {
    case GameStatus::SelectLevel:
      renderSelect();
      break;
    case GameStatus::MianCity:
      // A fight ended from elsewhere (a new game from the diagnostics panel) takes its HUD.
      if (hudShown_) {
        hudOut(true);
        slide(startButtonSlide, false, 0.5f);
        breatheStart();
      }
      showViewButtons();
      break;
    case GameStatus::Fight:
      if (!hudShown_) hudIn(true);  // a fight started elsewhere (the command line)
      refreshScore();
      break;
    case GameStatus::GameOver_pre胜利:
      if (holdResults) break;
      gd.gameStatus = GameStatus::GameOver_胜利;
      render_胜利(true);
      break;
    case GameStatus::GameOver_pre失败:
      if (holdResults) break;
      gd.gameStatus = GameStatus::GameOver_失败;
      render_胜利(false);
      break;
    default:
      break;
  }
  // A save that failed is tried again every few seconds, so the banner goes soon after
  // space comes back.
  if (now - refreshLastTime2 > (gd.saveFailure().empty() ? kSaveSeconds : kRetrySeconds)) {
    // A game without a store (a demo fight, a test) has nowhere to save to; it says so once
    // when something is paid, not every ten seconds.
    if (gd.saveStore()) gd.saveData();
    refreshLastTime2 = now;
  }
}

void MainUI::refreshScore() {
  FightController* f = fight();
  if (!f || !f->curLevel) return;
  GameData& gd = GameData::Instance();
  const int w = f->CurWave.get() + 1;
  bool danger = false;
  std::string third;
  if (f->curLevel->id != kEndlessLevelId) {
    setText(scoreImage_waveText.get(),
            fmt::format("{}/{}", w, f->curLevel->monsterWapperList.size()));
    const int hp = std::max(0, gd.JidiHp.get());
    danger = hp <= 4;
    third = fmt::format("{} {}", lang("jidiHp"), hp);
  } else {
    const int n = static_cast<int>(f->liveCount());
    const int m = f->wuJinCap();
    danger = m - n <= 19;
    third = fmt::format("{} {}/{}", lang("curMonsterCount"), n, m);
  }
  if (Text* t = scoreImage_leftCountText.get()) {
    t->color = danger ? kDanger : kSafe;
    t->bold = danger;
    t->text = danger ? "! " + third : third;
  }
  if (Image* icon = scoreImage_leftIcon.get()) {
    icon->picture = danger ? "close" : "heart";
    icon->color = danger ? kDanger : kSafe;
  }
  setText(scoreImage_killCountText.get(),
          fmt::format("{} {}", lang("killCount"), f->KillCount.get()));
}

// ---- Results ------------------------------------------------------------------------------

void MainUI::render_胜利(bool isWin) {
  if (MyAudioController* a = MyAudioController::Instance.get()) a->PlayWin();
  FightController* f = fight();
  if (!f || !f->curLevel) return;
  if (paused_) resumeFight();
  refreshScore();  // the board stays in view: it shows the fight's last count
  Level& L = *f->curLevel;
  const int flag = f->curFlag;
  // What is left of the fight stands still behind the results until the player leaves.
  for (auto& m : f->monsterInstanceList)
    if (m) m->setEnabled(false);
  setText(sl_titleImage_titleText.get(), lang("victory"));
  setText(sl_titleImage_levelText.get(), fmt::format("{}-{}", L.id, flag));
  setText(sl_waveLabel.get(), lang("waveCount"));
  setText(sl_killLabel.get(), lang("killCount"));
  setText(sl_moneyLabel.get(), lang("gainMoney"));
  setText(sl_diamondLabel.get(), lang("gainDiamond"));
  const int wave = f->CurWave.get() + 1;
  const int kills = f->KillCount.get();
  const int km = f->KillMoneyCount.get() / 10;
  const int M = calaMoney(km), D = calaDiamond(km);
  setText(sl_waveText.get(), fmt::format("{}", wave));
  setText(sl_killText.get(), fmt::format("{}", kills));
  setText(sl_moneyText.get(), fmt::format("{}", M));
  setText(sl_dinamodText.get(), fmt::format("{}", D));
  setText(sl_backButton_text.get(), lang("back"));
  setText(sl_nextButton_text.get(), lang("nextLevel"));
  setText(sl_adRetryButton_text.get(), lang("retry"));
  setText(sl_adMoneyButton_text.get(), "x2");
  setText(sl_adDiamondButton_text.get(), "x2");
  paidMoney_ = M;
  paidDiamond_ = D;

  SaveInfo* s = save();
  newBest_ = false;
  if (s && L.id == kEndlessLevelId) {
    if (kills > s->monsterTa.MaxKillCount.get()) {
      s->monsterTa.MaxKillCount.set(kills);
      newBest_ = true;
    }
    if (wave > s->monsterTa.MaxWaveCount.get()) {
      s->monsterTa.MaxWaveCount.set(wave);
      newBest_ = true;
    }
  }
  if (Text* t = sl_newBestText.get()) {
    t->text = lang("newBest");
    t->gameObject().setActive(newBest_);
  }
  // An advertisement that doubles nothing is not offered.
  const bool ads = MyAdController::Instance().adsEnabled();
  setShown(sl_adMoneyButton.get(), ads && M > 0);
  setShown(sl_adDiamondButton.get(), ads && D > 0);
  if (bgImage0) bgImage0->setActive(isWin);

  if (isWin) {
    setShown(sl_adRetryButton.get(), false);
    const int idx = L.id - 1;
    bool showNext = false;
    if (s && idx >= 0) {
      LevelInfo& info = recordFor(*s, idx, 1);
      if (info.unLock <= 5) info.unLock += 1;
      showNext = info.unLock <= 5 && flag < 5;
      if (info.unLock > 5 && idx < levelCount() - 1) {
        LevelInfo& nextInfo = recordFor(*s, idx + 1, 1);
        if (nextInfo.unLock == 0) nextInfo.unLock = 1;
      }
      curLevelId_ = L.id;
    }
    setShown(sl_nextButton.get(), showNext);
  } else {
    setText(sl_titleImage_titleText.get(), lang("shaoDang"));
    setShown(sl_nextButton.get(), false);
    setShown(sl_adRetryButton.get(), L.id != kEndlessLevelId);
  }
  GameData::addAchvById(AchvId::kGetMoneyCount, M);
  GameData::addAchvById(AchvId::kGetDiamondCount, D);
  // Paid and saved together, records and all.
  wallet::payout(M, D);

  for (Button* b : {sl_adDiamondButton.get(), sl_adMoneyButton.get()}) {
    if (!b || !b->gameObject().activeSelf()) continue;
    Transform& t = b->transform();
    tween::shakeRotation(t, 1.0f, 90.0f, 10, 90, true).delay(0.5f).unscaled();
    tween::shakeRotation(t, 1.0f, 90.0f, 10, 90, true).delay(2.5f).unscaled();
  }
  if (OpenUI* o = sl_openUI.get()) o->Show();
  hudOut(false);
  if (WqController* wq = GameData::Instance().wqController.get()) wq->endFire();
}

void MainUI::leaveFight() {
  if (FightController* f = fight()) f->clearLeftovers();
  if (OpenUI* o = sl_openUI.get(); o && o->isShow) o->Hide();
}

void MainUI::onResultsBack() {
  click();
  FightController* f = fight();
  GameData& gd = GameData::Instance();
  const bool endless = f && f->curLevel && f->curLevel->id == kEndlessLevelId;
  leaveFight();
  if (!endless) {
    gd.gameStatus = GameStatus::SelectLevel;
    renderSelect();
    if (Level* lv = levelById(curLevelId_); lv && lv->cameraPos)
      cameraTo(lv->cameraPos->transform(), true);
    EndFilght();
    breatheArrows();
  } else {
    gd.gameStatus = GameStatus::MianCity;
    hudOut(true);
    slide(startButtonSlide, false, 0.5f);
    slide(selectLevel, false);
    breatheStart();
    cameraHome(true);
    nav_index = 0;
    showViewButtons();
  }
}

void MainUI::onResultsNext() {
  click();
  FightController* f = fight();
  if (!f || !f->curLevel || !startFight) return;
  Ref<Level> L = f->curLevel;
  const int next = f->curFlag + 1;
  if (next > 5) return;
  leaveFight();
  if (startFight(*L, next)) StartFilght();
}

void MainUI::onRetry() {
  click();
  FightController* f = fight();
  if (!f || !f->curLevel || f->curLevel->id == kEndlessLevelId || !startFight) return;
  Ref<Level> L = f->curLevel;
  const int flag = f->curFlag;
  leaveFight();
  if (startFight(*L, flag)) StartFilght();
}

void MainUI::onAdMoney() {
  click();
  Ref<MainUI> self = this;
  MyAdController::Instance().ShowRewardedVideo([self] {
    FightController* f = self ? self->fight() : nullptr;
    if (!f) return;
    const int M = calaMoney(f->KillMoneyCount.get() / 10);
    self->amin_数字动画(self->sl_moneyText, M, 2 * M);
    GameData::addAchvById(AchvId::kGetMoneyCount, M);
    wallet::payout(M, 0);
    setShown(self->sl_adMoneyButton.get(), false);
  });
}

void MainUI::onAdDiamond() {
  click();
  Ref<MainUI> self = this;
  MyAdController::Instance().ShowRewardedVideo([self] {
    FightController* f = self ? self->fight() : nullptr;
    if (!f) return;
    const int D = calaDiamond(f->KillMoneyCount.get() / 10);
    self->amin_数字动画(self->sl_dinamodText, D, 2 * D);
    GameData::addAchvById(AchvId::kGetDiamondCount, D);
    wallet::payout(0, D);
    setShown(self->sl_adDiamondButton.get(), false);
  });
}

void MainUI::amin_数字动画(Ref<Text> text, int start, int end) {
  startRoutine(Cro_数字动画(text, start, end));
}

Routine MainUI::Cro_数字动画(Ref<Text> text, int start, int end) {
  const float step = static_cast<float>((end - start) / 17);
  float value = static_cast<float>(start);
  for (int i = 0; i < 17; ++i) {
    value += step;
    if (text) text->text = fmt::format("{}", static_cast<int>(value));
    co_await wait(0.04);
  }
  if (text) text->text = fmt::format("{}", end);
}

// ---- Pause and fast-forward ---------------------------------------------------------------

void MainUI::pauseFight() {
  if (paused_ || GameData::Instance().gameStatus != GameStatus::Fight) return;
  paused_ = true;
  GameData::Instance().playerPaused = true;
  if (auto* e = Engine::currentOrNull()) e->setTimeScale(0);
  setText(pause_titleText.get(), lang("pause_title"));
  setText(pause_resumeText.get(), lang("resume"));
  setText(pause_cityText.get(), lang("backToCity"));
  if (OpenUI* o = pause_openUI.get()) o->Show();
}

void MainUI::resumeFight() {
  if (!paused_) return;
  click();
  paused_ = false;
  GameData::Instance().playerPaused = false;
  // A video still playing keeps the game frozen; its end restores the speed.
  if (auto* e = Engine::currentOrNull(); e && !MyAdController::Instance().isPending())
    e->setTimeScale(1);
  if (OpenUI* o = pause_openUI.get(); o && o->isShow) o->Hide();
}

void MainUI::togglePause() {
  if (paused_)
    resumeFight();
  else {
    click();
    pauseFight();
  }
}

void MainUI::onPauseToCity() {
  if (!paused_) return;
  resumeFight();
  // Leaving pays nothing: the fight is given up, not lost.
  leaveFight();
  if (WqController* wq = GameData::Instance().wqController.get()) wq->endFire();
  GameData::Instance().gameStatus = GameStatus::MianCity;
  hudOut(true);
  slide(selectLevel, false);
  slide(startButtonSlide, false, 0.5f);
  breatheStart();
  cameraHome(true);
  nav_index = 0;
  showViewButtons();
}

bool MainUI::fastForward() const { return fastForward_; }

void MainUI::setFastForward(bool on, bool remember) {
  fastForward_ = on;
  // A choice of this device, like the language, kept beside the save rather than in it.
  if (SaveStore* st = GameData::Instance().saveStore(); st && remember)
    if (!st->preferences().setInt(kFastForwardKey, on ? 1 : 0))
      Log::error("MainUI: the speed choice could not be stored");
  applySpeed();
}

void MainUI::applySpeed() {
  const bool on = fastForward();
  setText(speedButton_text.get(), on ? ">>" : ">");
  // Only a fight runs fast; the city and the panels keep their pace.
  const GameStatus st = GameData::Instance().gameStatus;
  const bool fighting = hudShown_ && (st == GameStatus::Fight || st == GameStatus::Pause);
  if (auto* e = Engine::currentOrNull()) e->setStepsPerFrame(on && fighting ? kFastSteps : 1);
}

}  // namespace qb::game
