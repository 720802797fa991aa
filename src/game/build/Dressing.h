#pragma once
// How the fight's objects look: the one place that gives monsters, weapons, boats, the base,
// shots and the island their visible parts. Everything else in the world only places them.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "game/state/BattleTypes.h"

namespace qb::engine {
class GameObject;
}

namespace qb::game {

struct MonsterDef;
struct WeaponDef;
struct LevelLook;

// Where a weapon model keeps the parts the weapon definition binds.
struct WeaponParts {
  std::string kou = "kou";
  std::string kou2;    // empty: one muzzle
  std::string barrel;  // empty: no spinning barrel
};

glm::vec4 elementColor(WxType wx);

// How much larger than its content size a monster's model stands: bosses 1.6 times, and every
// monster kMonsterReadScale times, to read at the fight camera.
inline constexpr float kMonsterReadScale = 1.6f;
float monsterScale(const MonsterDef& def);

void dressMonster(engine::GameObject& root, const MonsterDef& def);
WeaponParts dressWeapon(engine::GameObject& root, const WeaponDef& def);
void dressBoat(engine::GameObject& root);
void dressBase(engine::GameObject& root);
void dressShot(engine::GameObject& root, WqType2 kind, WxType wx, bool gatling, bool twoMuzzles);
void dressStrike(engine::GameObject& root);
void dressIsland(engine::GameObject& root, float radius);
// A level's own stretch of coast as its content entry describes it (LevelLook): ground and
// path colours, the props along the way and scattered over the rest, its streams and
// landmarks; `id` only varies the scatter. The stretch's soil fills the level's wedge of the
// island (the coast at `coastRadius` from the centre, `halfAngle` degrees either side), so
// neighbours never overlap. Seen from `eye` (the fight camera, level space), no tall prop stands
// where it would hide a monster on the path. A prop name no model has is logged and left out.
void dressLevel(engine::GameObject& level, int id, const LevelLook& look,
                const std::vector<glm::vec3>& localPoints, float coastRadius = 95,
                float halfAngle = 13.8f, glm::vec3 eye = glm::vec3(0, 20, 75));

}  // namespace qb::game
