/*
 * Gives bare scene objects their looks by hanging child meshes under the object passed in. Larger
 * shapes come from the builders in models, and this code turns content definitions into the look
 * records and plain numbers those builders take. Enum values cross over as ints, so their order
 * must stay in step with the numbers the builders test. Shots and strikes are put together here
 * from unlit boxes and spheres.
 */
#include "game/world/Dressing.h"

#include <cmath>
#include <glm/glm.hpp>
#include <iterator>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/MeshRenderer.h"
#include "game/world/Content.h"
#include "game/world/models/Models.h"

namespace qb::game {
using namespace qb::engine;

glm::vec4 elementColor(WxType wx) { return models::elementColor(static_cast<int>(wx)); }

namespace {
// The path of `part` under `root`, "a/b/kou".
std::string pathUnder(const GameObject& root, const GameObject* part) {
  // Climbs from the part to the root, putting each name in front, and leaves the root's own name
  // out. A null part, or the root itself, gives an empty string.
  std::string p;
  for (const GameObject* o = part; o && o != &root; o = o->parent())
    p = p.empty() ? o->name() : o->name() + "/" + p;
  return p;
}
}  // namespace

namespace {
// Monsters seen from the fight camera would be a dozen pixels tall at their content size.
constexpr float kMonsterReadScale = 1.6f;

// The kinds by their names (monster_name<id>); a kind this table does not know takes the
// outline of its body plan.
models::Species speciesOf(const MonsterDef& d) {
  using models::Species;
  static const Species byId[] = {
      Species::Generic, Species::Crab,     Species::Slime, Species::Puffer, Species::Snail,
      Species::Imp,     Species::Mossling, Species::Newt,  Species::Turtle, Species::Beetle,
      Species::Squid,   Species::Golem,    Species::Kraken};
  // Ids 1 to 12 pick by position, so the table's order matters; 0, negatives and 13 or more fall
  // through to the body name.
  if (d.id > 0 && d.id < static_cast<int>(std::size(byId))) return byId[d.id];
  if (d.body == "crab") return Species::Crab;
  if (d.body == "blob") return Species::Slime;
  if (d.body == "snail") return Species::Snail;
  if (d.body == "quad") return Species::Newt;
  if (d.body == "squid") return Species::Squid;
  return Species::Generic;
}
}  // namespace

// A boss of size 1 comes to 1 * 1.6 * 1.6 = 2.56. The model builder applies the same boss factor
// on its own, so a change to it belongs in both places.
float monsterScale(const MonsterDef& d) {
  return d.size * (d.boss ? 1.6f : 1.0f) * kMonsterReadScale;
}

void dressMonster(GameObject& root, const MonsterDef& d) {
  models::MonsterLook look;
  look.element = static_cast<int>(d.wx);
  // Size goes in through these three measures; the boss factor is left to the builder, since
  // multiplying it in here as well would count it twice.
  look.bodyRadius *= d.size;
  look.bodyHeight *= d.size;
  look.headSize *= d.size;
  look.boss = d.boss;
  look.species = speciesOf(d);
  look.ornament =
      look.species == models::Species::Kraken ? models::Ornament::Crown : models::Ornament::Horns;
  look.scale = kMonsterReadScale;
  models::buildMonsterModel(root, look);
}

WeaponParts dressWeapon(GameObject& root, const WeaponDef& d) {
  models::WeaponParts m = models::buildWeaponModel(root, static_cast<int>(d.kind),
                                                   static_cast<int>(d.wx), d.twoMuzzles, d.gatling);
  WeaponParts parts;
  // The first muzzle is set for any weapon, while the second and the barrel stay null without two
  // muzzles or a gatling cluster.
  parts.kou = pathUnder(root, m.muzzle);
  if (m.muzzle2) parts.kou2 = pathUnder(root, m.muzzle2);
  if (m.barrel) parts.barrel = pathUnder(root, m.barrel);
  return parts;
}

void dressBoat(GameObject& root) { models::buildBoatModel(root); }

void dressBase(GameObject& root) { models::buildJidiModel(root); }

void dressShot(GameObject& root, WqType2 kind, WxType wx) {
  // A thin bright streak trailing the shot's head (shots spawn at a fifth of their size), with
  // a small glowing core on the heavier kinds.
  const glm::vec4 c = elementColor(wx);
  Material m;
  m.color = glm::mix(c, glm::vec4(1), 0.6f);
  m.emission = glm::vec3(c) * 0.6f;
  m.unlit = true;
  const float width = kind == WqType2::炮 ? 0.22f : kind == WqType2::元素 ? 0.16f : 0.1f;
  const float length = kind == WqType2::炮 ? 3.5f : 5.0f;
  GameObject& streak = createObject("core", &root);
  streak.transform().setLocalPosition({0, 0, -length / 2});
  streak.transform().setLocalScale({width, width, length});
  streak.addComponent<MeshRenderer>(MeshShape::Box, m);
  if (kind != WqType2::枪) {
    GameObject& head = createObject("head", &root);
    head.transform().setLocalScale(glm::vec3(kind == WqType2::炮 ? 0.9f : 0.6f));
    head.addComponent<MeshRenderer>(MeshShape::Sphere, m);
  }
}

void dressStrike(GameObject& root) {
  Material m;
  m.color = {1.0f, 0.85f, 0.35f, 1};
  m.emission = {1.0f, 0.7f, 0.2f};
  m.unlit = true;
  GameObject& core = createObject("core", &root);
  core.transform().setLocalScale(glm::vec3(1.2f));
  core.addComponent<MeshRenderer>(MeshShape::Sphere, m);
}

void dressIsland(GameObject& root, float radius) {
  models::buildIsland(root, radius);
  models::buildMainCity(root);
}

void dressPath(GameObject& level, const std::vector<glm::vec3>& pts) {
  std::vector<glm::vec3> ground;
  for (auto& p : pts) ground.push_back({p.x, 0.0f, p.z});
  models::buildPath(level, ground, 2.6f);
  // Trees and rocks line the way, clear of the path itself.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    glm::vec3 a = pts[i], b = pts[i + 1];
    glm::vec3 dir = b - a;
    dir.y = 0;
    // Normalizing a zero direction would give NaN, so a segment with no ground length gets no
    // prop.
    if (glm::length(dir) < 1e-3f) continue;
    glm::vec3 side = glm::normalize(glm::vec3(dir.z, 0, -dir.x));
    float sign = i % 2 == 0 ? 1.0f : -1.0f;
    // Sides alternate and distances cycle through 6, 7 and 8: segment 0 stands at +6, 1 at -7, 2
    // at +8, 3 at -6.
    glm::vec3 at = (a + b) * 0.5f + side * (sign * (6.0f + static_cast<float>(i % 3)));
    GameObject& o = createObject(i % 3 == 2 ? "rock" : "tree", &level);
    o.transform().setLocalPosition({at.x, 0, at.z});
    if (i % 3 == 2)
      models::buildRock(o, static_cast<int>(i));
    else
      models::buildTree(o, static_cast<int>(i));
  }
}

}  // namespace qb::game
