#include "game/battle/FightController.h"

#include "engine/core/Engine.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/Throttle.h"
#include "engine/core/Time.h"
#include "game/battle/FightFeedback.h"
#include "game/battle/Level.h"
#include "game/battle/Path.h"
#include "game/battle/StateLink.h"
#include "game/battle/WqController.h"
#include "game/state/MainTa.h"
#include "game/state/Saturating.h"

namespace qb::game {
using namespace qb::engine;

FightController::FightController() { link::registerFightController(this); }

// Copies (none in the game) start with an empty fight of their own.
FightController::FightController(const FightController& o)
    : ComponentOf(o),
      levelList(o.levelList),
      wuJinLevel(o.wuJinLevel),
      cameraCurve(o.cameraCurve) {}

FightController::~FightController() {
  // The live monsters point back into this list; let them go first.
  for (auto& m : monsterInstanceList)
    if (m) m->setListed(nullptr, {});
}

void FightController::AbortFight() {
  clearFight();
  if (WqController* wq = link::wqController()) wq->endFire();
  link::setStatus(GameStatus::MianCity);
}

void FightController::clearFight() {
  MonsterList old;
  old.swap(monsterInstanceList);
  for (auto& m : old) {
    if (!m) continue;
    m->setListed(nullptr, {});
    destroyImmediate(m->gameObject());
  }
  // A spawning routine or boat arrival of an earlier fight must not spill into this one.
  if (spawnRoutine_) stopRoutine(spawnRoutine_);
  spawnRoutine_ = 0;
  for (TweenHandle* h : {&boatTween_, &cameraTweens_[0], &cameraTweens_[1]}) {
    if (auto t = h->lock()) t->kill();
    h->reset();
  }
  isSpawning = false;
  // What the last fight left shown (numbers, bars, pops, the red edge) goes with it.
  if (FightFeedback* fb = feedback.get()) fb->clear();
}

// Set as the spawning begins (setting a masked count draws from the game's generator, so the
// moment is kept as it always was); until then the HUD reads the fresh counts of
// shownWave() and shownKills(), never the last fight's.
void FightController::resetCounters() {
  countersLive_ = true;
  CurWave.set(0);
  KillCount.set(0);
  KillMoneyCount.set(0);
  killMoneyCarry = 0;
}

void FightController::announceWave() {
  if (!feedback || !curLevel) return;
  const bool endless = curLevel->id == kEndlessLevelId;
  feedback->waveStarted(CurWave.get() + 1,
                        endless ? 0 : static_cast<int>(curLevel->monsterWapperList.size()));
}

void FightController::beginSpawning(Level& level) {
  isSpawning = true;
  resetCounters();
  monsterQiangRate = level.id == kEndlessLevelId ? wuJinBaseRate : 0;
  curMonsterWapper = level.monsterWapperList.at(0);
  curCount = 0;
  announceWave();
  spawnRoutine_ = startRoutine(Corutine_SpawnMonster());
}

bool FightController::StartFight(Level& level, int flag) {
  // Checked before anything changes: a fight that can never end must not begin.
  GameObject* boat = level.boat.get();
  if (!boat || level.monsterWapperList.empty()) {
    Log::errorf("level {} has no boat or no waves", level.id);
    return false;
  }
  clearFight();
  countersLive_ = false;
  curLevel = &level;
  link::setCurLevel(level.id - 1);
  curFlag = flag;
  link::setJidiHp(baseHpAt(link::cityLevel()));
  link::setStatus(GameStatus::Fight);
  is结束出怪 = false;
  boat->transform().setLocalPosition({-30, 0, 0});
  boat->setActive(true);
  // The tween lives on the boat, not on this controller, so both may be gone by its end.
  Ref<FightController> self(this);
  Ref<Level> lv(&level);
  auto arrived = [self, lv] {
    if (self && lv) self->beginSpawning(*lv);
  };
  Tween& t = tween::localMove(boat->transform(), {0, 0, 0}, 2.0f).onComplete(arrived);
  boatTween_ = Engine::current().tweens().handleOf(t);
  return true;
}

bool FightController::StartWuJin(int startLevel) {
  Level* lv = wuJinLevel.get();
  if (!lv || lv->monsterWapperList.empty()) {
    Log::error("the endless level has no waves");
    return false;
  }
  clearFight();
  countersLive_ = false;
  if (WqController* wq = link::wqController(); wq && lv->cameraPos) {
    Transform& rig = wq->transform();
    const Transform& anchor = lv->cameraPos->transform();
    Tween& m = tween::move(rig, anchor.position(), 1.0f);
    Tween& r = tween::rotate(rig, anchor.eulerAngles(), 1.0f);
    if (!cameraCurve.empty()) {
      m.curve(cameraCurve);
      r.curve(cameraCurve);
    }
    cameraTweens_[0] = Engine::current().tweens().handleOf(m);
    cameraTweens_[1] = Engine::current().tweens().handleOf(r);
  }
  curLevel = lv;
  link::setCurLevel(lv->id - 1);
  curFlag = 1;
  // The hard start (100) begins as strong as a run that has passed 20 wave cycles.
  wuJinBaseRate = startLevel > 0 ? startLevel * 0.01f : 0.0f;
  link::setStatus(GameStatus::Fight);
  beginSpawning(*lv);
  return true;
}

void FightController::calaMonsterQiangRate() {
  int n = curLevel ? static_cast<int>(curLevel->monsterWapperList.size()) : 1;
  // The division is between integers, so strength rises only when a whole cycle is complete. With
  // 8 waves, CurWave 17 is 2 cycles and adds 0.1 to the base rate.
  monsterQiangRate = static_cast<float>(CurWave.get() / n) * 0.05f + wuJinBaseRate;
}

void FightController::SpawnMonster() {
  Level* lv = curLevel.get();
  Monster* tpl = curMonsterWapper.monster.get();
  if (!lv || !tpl || !lv->boatPos) return;
  GameObject& obj = instantiate(tpl->gameObject(), lv->boatPos.get());
  Monster* m = obj.getComponent<Monster>();
  const float base = static_cast<float>(
      MonsterWapper::scaled(tpl->Hp.get(), curMonsterWapper.hpScale, 1, INT32_MAX));
  int h1 = static_cast<int>((monsterQiangRate + 1.0f) * base);
  int h = h1;
  if (lv->id != kEndlessLevelId) h = static_cast<int>((curFlag * 0.1 + 1.0) * h1);
  m->Hp.set(h);
  m->killMoney =
      MonsterWapper::scaled(tpl->killMoney, curMonsterWapper.moneyScale, 0, INT32_MAX / 100);
  m->fullHp = h;
  m->moveSpeed *= monsterQiangRate * 0.5f + 1.0f;
  m->setFight(this);
  monsterInstanceList.emplace_back(m);
  m->setListed(&monsterInstanceList, std::prev(monsterInstanceList.end()));
  if (lv->path)
    m->runPath(*lv->path);
  else
    m->NextRun = true;  // it finds no path on its first step and ends its walk there
}

Routine FightController::Corutine_SpawnMonster() {
  while (true) {
    if (!isSpawning) co_return;
    if (link::status() == GameStatus::Pause) {
      co_await wait(1.0);
      continue;
    }
    if (curCount < curMonsterWapper.count) {
      curCount += 1;
      SpawnMonster();
      co_await wait(curMonsterWapper.interval);
      continue;
    }
    curCount = 0;
    Level* lv = curLevel.get();
    if (!lv) co_return;
    int n = static_cast<int>(lv->monsterWapperList.size());
    if (lv->id != kEndlessLevelId) {
      if (CurWave.get() + 1 >= n) {
        is结束出怪 = true;
        isSpawning = false;
        co_return;
      }
      CurWave.add(1);
      curMonsterWapper = lv->monsterWapperList[CurWave.get()];
    } else {
      CurWave.add(1);
      curMonsterWapper = lv->monsterWapperList[CurWave.get() % n];
      calaMonsterQiangRate();
      link::addAchvById(AchvId::kWjPassWaveCount, 1);
    }
    co_await wait(10.0);
    announceWave();
    curCount += 1;
    SpawnMonster();
    co_await wait(curMonsterWapper.interval);
  }
}

int FightController::wuJinCap() const {
  return sat::add(link::maxCount(), sat::mul(3, link::cityLevel()));
}

void FightController::update() {
  if (link::status() != GameStatus::Fight) return;
  if (!realTimeDue(refreshLastTime, 0.5)) return;
  Level* lv = curLevel.get();
  if (!lv) return;
  if (lv->id != kEndlessLevelId) {
    // The last monster taking the base's last hit point is a defeat, and no level pass.
    if (link::jidiHp() <= 0) {
      link::setStatus(GameStatus::GameOver_pre失败);
      isSpawning = false;
    } else if (monsterInstanceList.empty() && is结束出怪) {
      link::setStatus(GameStatus::GameOver_pre胜利);
      isSpawning = false;
      link::addAchvById(AchvId::kPassCount, 1);
    }
  } else if (static_cast<int>(monsterInstanceList.size()) >= wuJinCap()) {
    link::setStatus(GameStatus::GameOver_pre失败);
    isSpawning = false;
  }
}

}  // namespace qb::game
