#pragma once
// Runs one fight at a time: clears the last one, sets the base's hit points, brings in the
// boat, spawns the waves on their schedule, scales each monster by difficulty (and, endless,
// by completed wave cycles), keeps the counters and the live list, and finds victory or
// defeat. It reports the end only through the pending game status (50 or 60).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/battle/Monster.h"
#include "game/battle/MonsterWapper.h"
#include "game/state/MaskedInt.h"

namespace qb::game {

class Level;
class FightFeedback;

class FightController : public engine::ComponentOf<FightController> {
 public:
  std::vector<engine::Ref<Level>> levelList;
  MonsterList monsterInstanceList;
  engine::Ref<Level> wuJinLevel;
  engine::Ref<Level> curLevel;
  int curFlag = 1;
  MaskedInt CurWave;
  MaskedInt KillCount;
  MaskedInt KillMoneyCount;
  int64_t killMoneyCarry = 0;  // the wall's money bonus short of a whole coin, this fight
  bool isSpawning = false;
  MonsterWapper curMonsterWapper;
  int curCount = 0;
  bool is结束出怪 = false;
  float monsterQiangRate = 0;
  double refreshLastTime = 0;
  // Strength an endless run starts with, from its start level (0 easy, 100 hard).
  float wuJinBaseRate = 0;
  // Easing of the endless camera move (the HUD's curve); empty: the default ease.
  engine::AnimationCurve cameraCurve;
  // What the player sees of hits, kills, the base and the waves (none headless).
  engine::Ref<FightFeedback> feedback;

  FightController();
  FightController(const FightController& o);
  ~FightController() override;

  // Both return false, changing nothing, for a level that cannot be fought.
  bool StartFight(Level& level, int flag);
  bool StartWuJin(int startLevel);
  void calaMonsterQiangRate();
  void SpawnMonster();
  engine::Routine Corutine_SpawnMonster();

  // What the HUD shows: this fight's wave (from 1) and kills, also while its boat comes in.
  int shownWave() const { return countersLive_ ? CurWave.get() + 1 : 1; }
  int shownKills() const { return countersLive_ ? KillCount.get() : 0; }

  // Live monsters at which an endless run is lost.
  int wuJinCap() const;
  size_t liveCount() const { return monsterInstanceList.size(); }

  // Ends whatever fight runs, without a result: its monsters, spawning and boat go, and the
  // status returns to the city (a new game from the diagnostics panel).
  void AbortFight();
  // Removes what a finished fight left (its monsters stand behind the results until then).
  void clearLeftovers() { clearFight(); }

  void update() override;

 private:
  void clearFight();
  void beginSpawning(Level& level);
  void resetCounters();
  void announceWave();
  bool countersLive_ = false;  // the counters are this fight's (its spawning has begun)
  engine::RoutineId spawnRoutine_ = 0;
  engine::TweenHandle boatTween_;
  engine::TweenHandle cameraTweens_[2];
};

}  // namespace qb::game
