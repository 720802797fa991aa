/*
 * Runs a monster from its first step to its removal. The walk is driven by flags that update reads
 * in order: NextRun picks a waypoint, Running steps toward it, arrival sets NextRun again, and
 * RunEnd hands over to runEnd. Hits arrive separately through onCollisionEnter, which lowers Hp
 * and may call die. Both endings set slot_.gone before anything else, so a monster either costs
 * the base a point or pays its kill money, not both.
 */
#include "game/battle/Monster.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/Bullet.h"
#include "game/battle/FightController.h"
#include "game/battle/FightFeedback.h"
#include "game/battle/Level.h"
#include "game/battle/Path.h"
#include "game/battle/ProjectileMoveScript.h"
#include "game/battle/SkillMove.h"
#include "game/battle/StateLink.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/services/BattleSounds.h"
#include "game/state/Saturating.h"

namespace qb::game {
using namespace qb::engine;

// Only raises the flag: the walk begins at the next update, from whatever curPathIndex holds.
void Monster::runPath(Path& p) {
  path = &p;
  NextRun = true;
}

// Called by both endings and again by onDestroy. Clearing the list pointer makes the later calls
// do nothing; erasing through the same iterator twice would be undefined.
void Monster::unlist() {
  if (!slot_.list) return;
  slot_.list->erase(slot_.pos);
  slot_.list = nullptr;
}

void Monster::setFight(FightController* fight) { slot_.fight = fight; }

FightController* Monster::fight() const { return slot_.fight.get(); }

// Without a fight or a level the answer is false, so such a monster is treated as on a normal
// level.
bool Monster::endlessFight() const {
  FightController* fc = fight();
  return fc && fc->curLevel && fc->curLevel->id == kEndlessLevelId;
}

// A walk that cannot go on: on a normal level the monster is at its path's end (so the fight
// can still end); on the endless level it stays where it is and counts toward the cap.
void Monster::cannotWalk(const char* why) {
  Log::errorf("monster {}: {}", id, why);
  Running = false;
  if (!endlessFight()) RunEnd = true;
}

void Monster::chooseTarget() {
  Path* p = path.get();
  if (!p || p->list.empty()) {
    cannotWalk(p ? "the path has no waypoints" : "no path");
    return;
  }
  size_t n = p->list.size();
  // Past the last waypoint a normal level ends the walk, while the endless level starts the path
  // over at index 0.
  if (static_cast<size_t>(curPathIndex) >= n) {
    if (!endlessFight()) {
      RunEnd = true;
      return;
    }
    curPathIndex = 0;
  }
  GameObject* wp = p->list[curPathIndex].get();
  if (!wp) {
    cannotWalk("a waypoint is gone");
    return;
  }
  // A waypoint with no entry in rList gets no jitter. With a radius of 2, a waypoint at x = 10
  // gives a target between 8 and 12.
  float r = static_cast<size_t>(curPathIndex) < p->rList.size() ? p->rList[curPathIndex] : 0.0f;
  glm::vec3 P = wp->transform().position();
  float dx = Random::Range(-r, r);
  float dz = Random::Range(-r, r);
  targetPos = glm::vec3(P.x + dx, P.y - 1, P.z + dz);
  glm::vec3 pos = transform().position();
  glm::vec3 d = targetPos - pos;
  float len = glm::length(d);
  // Dividing by a zero length would put NaN into the direction and then into the position.
  nextDirection = len > 0 ? d / len : glm::vec3(0);
  // The look point takes the monster's own height, so it turns toward the waypoint without
  // tilting.
  glm::vec3 look(P.x + dx, pos.y, P.z + dz);
  if (glm::length(look - pos) > 1e-5f) transform().lookAt(look);
  Running = true;
}

void Monster::update() {
  if (slot_.gone || link::status() == GameStatus::Pause) return;
  if (NextRun) {
    NextRun = false;
    chooseTarget();
  }
  if (Running) {
    glm::vec3 pos = transform().position();
    glm::dvec3 diff = glm::dvec3(targetPos) - glm::dvec3(pos);
    double dist2 = glm::dot(diff, diff);
    // The limit is on the squared distance, so arrival means within about 0.32 units. The next
    // waypoint is chosen at the following update.
    if (dist2 < 0.1) {
      Running = false;
      NextRun = true;
      curPathIndex += 1;
    } else {
      // Never step past the target: a long frame would otherwise carry the monster beyond
      // the arrival radius and it would walk on forever.
      float step = Time::deltaTime() * moveSpeed;
      float dist = static_cast<float>(std::sqrt(dist2));
      if (step > dist) step = dist;
      // A frozen game takes no step: a world position written back would creep.
      if (step > 0) transform().setPosition(pos + nextDirection * step);
    }
  }
  if (RunEnd) runEnd();
}

void Monster::runEnd() {
  if (slot_.gone) return;
  // Set first, so a collision or update that still reaches this object before it is destroyed
  // returns early.
  slot_.gone = true;
  link::setJidiHp(sat::add(link::jidiHp(), -1));
  if (FightController* fc = fight(); fc && fc->feedback)
    fc->feedback->baseHit(fc->curLevel ? fc->curLevel->gameObject().find("jidi") : nullptr);
  unlist();
  destroy(gameObject());
}

void Monster::die() {
  if (slot_.gone) return;
  slot_.gone = true;
  unlist();
  FightController* fc = fight();
  if (fc) fc->KillCount.add(1);
  link::addAchvById(AchvId::kKillCount, 1);
  int money = killMoney;
  auto& ws = link::skillWrappers();
  // Searches from the back, so the newest kill-money entry counts. With killMoney 10 and a Count
  // of 2 the kill is worth 10 + 3 * 2 = 16.
  for (auto it = ws.rbegin(); it != ws.rend(); ++it)
    if (it->id == SkillId::kKillMoney) {
      money = killMoney + 3 * it->Count.get();
      break;
    }
  if (fc) fc->KillMoneyCount.add(link::killMoney(money, &fc->killMoneyCarry));
  BattleSounds::playDie();
  // The feedback is handed the monster itself, so this has to come before destroy.
  if (fc && fc->feedback) fc->feedback->monsterDied(*this);
  destroy(gameObject());
}

// Damage comes from two kinds of object tagged Bullet: a projectile uses the player's current
// final attack, a skill strike its own ad. Anything else is ignored.
void Monster::onCollisionEnter(const Collision& c) {
  GameObject* other = c.gameObject.get();
  if (slot_.gone || !other || !other->compareTag("Bullet")) return;
  if (other->getComponent<Bullet>()) return;
  int damage;
  bool skill = false;
  if (other->getComponent<ProjectileMoveScript>()) {
    damage = link::calaFinalAd();
  } else if (auto* s = other->getComponent<SkillMove>()) {
    damage = s->ad;
    skill = true;
  } else {
    return;
  }
  // Widened to 64 bits before the sign flips, because negating the lowest int would overflow.
  Hp.set(sat::add(Hp.get(), -int64_t{damage}));
  if (FightController* fc = fight(); fc && fc->feedback) {
    WqController* wqc = link::wqController();
    const Wq* w = wqc ? wqc->curZwq.get() : nullptr;
    fc->feedback->monsterHit(*this, damage, skill, w ? w->wx : WxType::Metal);
  }
  if (Hp.get() < 0) die();
}

void Monster::onDestroy() { unlist(); }

}  // namespace qb::game
