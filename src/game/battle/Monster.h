#pragma once
// A monster: walks its path waypoint by waypoint, damages the base at the end of a normal
// level's path or loops on the endless level, and takes damage from player projectiles and
// skill strikes. Templates hold the base values; the fight controller scales the copies.
#include <glm/vec3.hpp>
#include <list>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/state/BattleTypes.h"
#include "game/state/MaskedInt.h"

namespace qb::game {

class FightController;
class Path;
class Monster;
using MonsterList = std::list<engine::Ref<Monster>>;

class Monster : public engine::ComponentOf<Monster> {
 public:
  int id = 0;
  std::string name_;
  std::string memo;
  std::string png;
  WxType wx = WxType::Metal;
  bool isBoss = false;
  MaskedInt Hp;
  int fullHp = 0;  // hit points at the spawn, for the health bar
  MaskedInt Ad;
  int sizeRaete = 1;
  float moveSpeed = 2;
  int killMoney = 10;  // the kind's kill money, before the kill-money skill
  bool NextRun = false;
  bool Running = false;
  bool RunEnd = false;
  int curPathIndex = 0;
  glm::vec3 targetPos{0};
  glm::vec3 nextDirection{0};
  engine::Ref<Path> path;

  void runPath(Path& p);
  void runEnd();
  void die();

  void update() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onDestroy() override;

  // Where this monster sits in the fight's live list (set by the fight controller).
  void setListed(MonsterList* list, MonsterList::iterator it) {
    slot_.list = list;
    slot_.pos = it;
  }
  bool listed() const { return slot_.list != nullptr; }
  // The fight that spawned this monster: its kills count there.
  void setFight(FightController* fight);
  FightController* fight() const;
  bool gone() const { return slot_.gone; }
  void unlist();

 private:
  void chooseTarget();
  void cannotWalk(const char* why);
  bool endlessFight() const;
  // Per-copy state: a copy of a monster starts unlisted, in no fight and alive.
  struct Slot {
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) { return *this; }
    MonsterList* list = nullptr;
    MonsterList::iterator pos{};
    engine::Ref<FightController> fight;
    bool gone = false;
  };
  Slot slot_;
};

}  // namespace qb::game
