#pragma once
// The battle's few touch points with the game-wide state: status, base hit points, the monster
// cap, the registry of battle components, skill effects, achievements, the final attack and
// shot interval, and the player's stock. Everything the battle reads or writes of the shared
// state goes through here.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/state/AchvInfo.h"
#include "game/state/BattleTypes.h"
#include "game/state/GameStatus.h"
#include "game/state/SkillWrapper.h"

namespace qb::game {

class FightController;
class WqController;
class JoyController;

namespace link {

GameStatus status();
void setStatus(GameStatus s);
int jidiHp();
void setJidiHp(int hp);
int maxCount();
int cityLevel();
void setCurLevel(int levelIndex);

std::vector<SkillWrapper>& skillWrappers();
void addAchvById(int id, int count);

// Damage of one hit and seconds between shots of the current main weapon.
int calaFinalAd();
float calaFinalAs();
// The money of one kill: base raised by the wall's money bonus of the current weapon's element.
// With carry, the part of the bonus short of a whole coin is kept there for the next kill, so
// a fight's kills earn the bonus the panel shows even when one kill earns less than a coin.
int killMoney(int base, int64_t* carry = nullptr);

int equippedWqId();
// Stock of skill id 0..3.
int skillStock(int id);
void setSkillStock(int id, int n);

void registerFightController(FightController* c);
void registerWqController(WqController* c);
void registerJoyController(JoyController* c);
FightController* fightController();
WqController* wqController();
JoyController* joyController();

// What a player further on owns: used by headless runs, benchmarks and tests.
struct PlayerSetup {
  int weaponId = 1;
  int weaponLevel = 1;
  int wallLevel = 0;  // every element
  int cityLevel = 0;
  int skillStock[SkillId::kCount] = {0, 0, 0, 0};
};
// Starts a new game and applies the setup to it.
void newGame(const PlayerSetup& setup = {});

}  // namespace link
}  // namespace qb::game
