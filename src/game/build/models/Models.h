#pragma once
// Visual models built from the renderer's unit shapes (engine/scene/MeshRenderer.h): each
// function adds child parts carrying MeshRenderers under `parent` and returns the handles a
// caller needs. Models carry no colliders or behaviour; the world builder adds those.
//
// Axes: +Y up, +Z forward (the way a model faces or fires), origin as each function says.
// Sizes are in world units (about a metre). Colours follow the art direction: element colours
// from elementColor(), dark metal for weapon parts.
//
// Objects are named so tests and tools can find them ("body", "head", "eyeL", "barrel", ...).
#include <array>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/GameObject.h"

namespace qb::game::models {

// Metal 0, Wood 1, Water 2, Fire 3, Earth 4 (WxType order); other values give Metal.
glm::vec4 elementColor(int element);

inline constexpr glm::vec4 kPathEarth{0.78f, 0.6f, 0.384f, 1.0f};

enum class Ornament { None, Horns, Crown };

// Each kind of monster has its own outline, so kinds tell apart by shape and not only by tint.
enum class Species {
  Generic,  // body capsule and head sphere
  Crab,
  Slime,
  Puffer,
  Snail,
  Imp,
  Mossling,
  Newt,
  Turtle,
  Beetle,
  Squid,
  Golem,
  Kraken,
};

struct MonsterLook {
  int element = 0;
  float bodyRadius = 0.32f;             // capsule radius
  float bodyHeight = 0.9f;              // capsule length, tip to tip
  float headSize = 0.55f;               // head sphere diameter
  bool boss = false;                    // 1.6 times larger, with an ornament
  Ornament ornament = Ornament::Horns;  // bosses only
  Species species = Species::Generic;
  float scale = 1.0f;  // the whole model, on top of the boss factor
};

struct MonsterParts {
  engine::GameObject* root = nullptr;  // "model": origin at the feet, facing +Z
  engine::GameObject* body = nullptr;
  engine::GameObject* head = nullptr;
};
// A body with a head and two eyes in the shape of its species, tinted by element. Sizes follow
// bodyRadius/bodyHeight/headSize (a species keeps its own proportions around them); every
// species names its main parts "body" and "head".
MonsterParts buildMonsterModel(engine::GameObject& parent, const MonsterLook& look);

// Weapon kinds in WqType2 order: gun 0, cannon 1, element 2, disrupt 3.
struct WeaponParts {
  engine::GameObject* root = nullptr;     // "model": origin at the grip, barrel along +Z
  engine::GameObject* barrel = nullptr;   // the gatling's spinning cluster (turns about its
                                          // own up axis), else null
  engine::GameObject* muzzle = nullptr;   // "kou": at the barrel's end, facing +Z
  engine::GameObject* muzzle2 = nullptr;  // "kou2" on two-muzzle weapons, else null
};
// A short first-person model (about 0.7 long): barrel, body, grip and sight.
WeaponParts buildWeaponModel(engine::GameObject& parent, int kind, int element, bool twoMuzzles,
                             bool gatling);

// A landing boat about 6 long; origin at the waterline's centre, bow towards +Z.
engine::GameObject& buildBoatModel(engine::GameObject& parent);

// The base (`jidi`): a walled keep about 4 across with a glowing core; origin on the ground.
engine::GameObject& buildJidiModel(engine::GameObject& parent);

// Scenery, origin on the ground. Variants change proportions and colours.
engine::GameObject& buildTree(engine::GameObject& parent, int variant);
engine::GameObject& buildRock(engine::GameObject& parent, int variant);
// A strip of packed earth from a to b (y taken from the points), slightly above the ground.
engine::GameObject& buildPathPiece(engine::GameObject& parent, const glm::vec3& a,
                                   const glm::vec3& b, float width,
                                   const glm::vec4& color = kPathEarth);
// A path along points, with round joints so bends look continuous.
engine::GameObject& buildPath(engine::GameObject& parent, const std::vector<glm::vec3>& points,
                              float width, const glm::vec4& color = kPathEarth);

// A flat patch of ground (a level's own soil) of size x by z with its near edge at the origin,
// running along +Z; `lift` raises it above the island's grass so patches never share a depth.
engine::GameObject& buildGroundPatch(engine::GameObject& parent, float width, float length,
                                     const glm::vec4& color, float lift);

// Props of the coast's stretches, origin on the ground; `variant` varies size and turn.
enum class Prop {
  Pine,       // the cone tree
  RoundTree,  // a ball on a trunk
  Rock,
  Palm,
  Shell,
  Log,  // driftwood
  Coral,
  Pool,        // a tide pool
  Lighthouse,  // one per level at most
  Mangrove,
  Fern,
  BentTree,  // a windswept tree
  PierPost,
  Crate,
  LavaPool,
  LavaRock,  // a jagged black rock with glowing cracks
  Volcano,   // a large smoking cone, for the skyline
  Reed,
};
engine::GameObject& buildProp(engine::GameObject& parent, Prop prop, int variant);
// A glowing stream of lava from a to b on the ground.
engine::GameObject& buildLavaStream(engine::GameObject& parent, const glm::vec3& a,
                                    const glm::vec3& b, float width);

// The sea (deep turquoise, a lighter band near the shore) and the island's ground: a disc of
// grass of `radius` with a beach rim, centred on the origin at y = 0.
engine::GameObject& buildIsland(engine::GameObject& parent, float radius);

// The main city: a castle whose pieces the city level switches, and six towers around it.
struct CityParts {
  engine::GameObject* root = nullptr;             // "mainCity"
  std::array<engine::GameObject*, 2> roofs{};     // "mainCity_屋顶1", "mainCity_屋顶2"
  std::array<engine::GameObject*, 4> ceilings{};  // "mainCity_天花板1" .. 4
  std::array<engine::GameObject*, 2> flags{};     // "mainCity_旗帜1", "mainCity_旗帜2"
  engine::GameObject* spire = nullptr;            // "mainCity_塔"
  // "ta_商店", "ta_成就", "ta_礼物", "ta_攻击", "ta_饲养", "ta_种植"; each has a child
  // named "select" (a floating marker above its roof).
  std::array<engine::GameObject*, 6> towers{};
};
// Built at the origin, about 30 across, all pieces active.
CityParts buildMainCity(engine::GameObject& parent);

}  // namespace qb::game::models
