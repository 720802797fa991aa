#pragma once
// The fight's content as read from assets/content/*.json: weapons, monster kinds, projectile
// kinds, levels with their paths and waves, and the skills. Read-only once loaded.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/battle/BattleTypes.h"

namespace qb::game {

struct EffectDef {
  float duration = 0.2f;
  float lifetime = 0.3f;
  int burst = 10;
  float rate = 0;
  float size = 0.5f;
};

struct WeaponDef {
  int id = 0;
  std::string name, memo, png, audio;
  WqType1 slot = WqType1::主;
  WqType2 kind = WqType2::枪;
  WxType wx = WxType::Metal;
  int money = 0, diamond = 0, ad = 10, danJia = 30, maxLevel = 10;
  float as = 0.5f, reload = 2, adRate = 0.1f, asRate = 0.02f;
  std::string projectile;
  bool gatling = false, twoMuzzles = false, gift = false;
};

struct MonsterDef {
  int id = 0;
  std::string name, memo, png, body;
  WxType wx = WxType::Metal;
  int hp = 10, ad = 1;
  float speed = 2, size = 1;
  bool boss = false;
};

struct ProjectileDef {
  std::string name;
  float speed = 60, accuracy = 100, radius = 1;
  EffectDef muzzle, hit, trail;
};

struct WaveDef {
  int monster = 1;
  int count = 0;
  float interval = 1;
};

struct LevelDef {
  int id = 0;
  std::string name, memo;
  float angle = 0;  // where on the island's coast, degrees
  std::vector<glm::vec3> path;
  std::vector<float> radii;
  std::vector<WaveDef> waves;
};

struct SkillDef {
  int id = 0;
  int duration = 10;
  float bit = 0.1f;
};

struct StrikeDef {
  float speed = 20, radius = 0.8f;
  int ad = 100;
  EffectDef trail;
};

struct Content {
  std::vector<WeaponDef> weapons;
  std::vector<MonsterDef> monsters;
  std::vector<ProjectileDef> projectiles;
  std::vector<LevelDef> levels;  // normal levels by id, then the endless level (id 0)
  std::vector<SkillDef> skills;
  StrikeDef strike;
  float islandRadius = 95;

  const MonsterDef* monster(int id) const;
  const ProjectileDef* projectile(const std::string& name) const;

  // Reads every file of a content folder; a missing or broken file is logged and left empty.
  static Content load(const std::string& dir);
  // The content folder: $QB_ASSETS_DIR/content, else assets/content next to the program or
  // in the working directory, else the source tree's.
  static std::string defaultDir();
};

}  // namespace qb::game
