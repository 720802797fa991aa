#include "game/build/Dressing.h"

#include <cmath>
#include <glm/glm.hpp>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/MeshRenderer.h"
#include "game/build/models/Models.h"
#include "game/content/Content.h"

namespace qb::game {
using namespace qb::engine;

glm::vec4 elementColor(WxType wx) { return models::elementColor(static_cast<int>(wx)); }

namespace {
// The path of `part` under `root`, "a/b/kou".
std::string pathUnder(const GameObject& root, const GameObject* part) {
  std::string p;
  for (const GameObject* o = part; o && o != &root; o = o->parent())
    p = p.empty() ? o->name() : o->name() + "/" + p;
  return p;
}
}  // namespace

namespace {

// The kinds by their names (monster_name<id>); a kind this table does not know takes the
// outline of its body plan.
models::Species speciesOf(const MonsterDef& d) {
  using models::Species;
  static const Species byId[] = {
      Species::Generic, Species::Crab,     Species::Slime, Species::Puffer, Species::Snail,
      Species::Imp,     Species::Mossling, Species::Newt,  Species::Turtle, Species::Beetle,
      Species::Squid,   Species::Golem,    Species::Kraken};
  if (d.id > 0 && d.id < static_cast<int>(std::size(byId))) return byId[d.id];
  if (d.body == "crab") return Species::Crab;
  if (d.body == "blob") return Species::Slime;
  if (d.body == "snail") return Species::Snail;
  if (d.body == "quad") return Species::Newt;
  if (d.body == "squid") return Species::Squid;
  return Species::Generic;
}
}  // namespace

float monsterScale(const MonsterDef& d) {
  return d.size * (d.boss ? 1.6f : 1.0f) * kMonsterReadScale;
}

void dressMonster(GameObject& root, const MonsterDef& d) {
  models::MonsterLook look;
  look.element = static_cast<int>(d.wx);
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
  parts.kou = pathUnder(root, m.muzzle);
  if (m.muzzle2) parts.kou2 = pathUnder(root, m.muzzle2);
  if (m.barrel) parts.barrel = pathUnder(root, m.barrel);
  return parts;
}

void dressBoat(GameObject& root) { models::buildBoatModel(root); }

void dressBase(GameObject& root) { models::buildJidiModel(root); }

namespace {
Material glow(glm::vec4 c, float white, float emit, float alpha = 1) {
  Material m;
  m.color = glm::vec4(glm::vec3(glm::mix(c, glm::vec4(1), white)), alpha);
  m.emission = glm::vec3(c) * emit;
  m.unlit = true;
  return m;
}
void shotPart(GameObject& parent, const char* name, MeshShape shape, const Material& m,
              glm::vec3 at, glm::vec3 size, float rollDegrees = 0) {
  GameObject& o = createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale(size);
  if (rollDegrees != 0) o.transform().setLocalEulerAngles({0, 0, rollDegrees});
  o.addComponent<MeshRenderer>(shape, m);
}
}  // namespace

void dressShot(GameObject& root, WqType2 kind, WxType wx, bool gatling, bool twoMuzzles) {
  // Each kind its own shape in flight, in its element's colour (shots spawn at a fifth of their
  // size). The "head" is scaled with the distance flown (ProjectileMoveScript), so it keeps
  // about one size on the screen: neither a blot at the muzzle nor a speck far off.
  const glm::vec4 c = elementColor(wx);
  GameObject& head = createObject("head", &root);
  // Streaks trail the head; ProjectileMoveScript grows them from nothing as the shot leaves the
  // muzzle, so one never reaches back past the muzzle towards the eye.
  auto streak = [&](float width, float length, const Material& m) {
    shotPart(root, "streak", MeshShape::Box, m, {0, 0, -length / 2}, {width, width, length});
  };
  switch (kind) {
    case WqType2::炮:
      // A heavy ball glowing in its element, and a short smoky wake.
      shotPart(head, "ball", MeshShape::Sphere, glow(glm::vec4(0.23f, 0.25f, 0.29f, 1), 0, 0),
               {0, 0, 0}, glm::vec3(0.55f));
      shotPart(head, "glow", MeshShape::Sphere, glow(c, 0.2f, 0.8f, 0.45f), {0, 0, 0},
               glm::vec3(0.8f));
      streak(0.16f, 1.4f, glow(glm::vec4(0.6f, 0.6f, 0.62f, 1), 0.2f, 0, 0.45f));
      break;
    case WqType2::元素:
      // A bright orb in a halo, and a thin coloured tail.
      shotPart(head, "orb", MeshShape::Sphere, glow(c, 0.45f, 0.9f), {0, 0, 0}, glm::vec3(0.45f));
      shotPart(head, "halo", MeshShape::Sphere, glow(c, 0.1f, 0.6f, 0.35f), {0, 0, 0},
               glm::vec3(0.9f));
      streak(0.07f, 2.5f, glow(c, 0.3f, 0.6f, 0.7f));
      break;
    case WqType2::扰乱:
      // A star of two crossed blades round a white core, across the line of flight.
      shotPart(head, "blade", MeshShape::Box, glow(c, 0.35f, 0.7f), {0, 0, 0}, {0.9f, 0.1f, 0.1f},
               45);
      shotPart(head, "blade", MeshShape::Box, glow(c, 0.35f, 0.7f), {0, 0, 0}, {0.9f, 0.1f, 0.1f},
               -45);
      shotPart(head, "core", MeshShape::Sphere, glow(glm::vec4(1), 0, 0.5f), {0, 0, 0},
               glm::vec3(0.25f));
      break;
    case WqType2::枪:
    default: {
      // A tracer: the gatling's short and white-hot, a two-muzzle weapon's pair thinner.
      const float width = gatling ? 0.045f : twoMuzzles ? 0.05f : 0.06f;
      const float length = gatling ? 2.0f : 3.5f;
      streak(width, length, glow(c, gatling ? 0.8f : 0.6f, 0.6f));
      shotPart(head, "tip", MeshShape::Sphere, glow(c, 0.7f, 0.8f), {0, 0, 0},
               glm::vec3(width * 2.2f));
      break;
    }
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

namespace {
using models::Prop;

glm::vec4 rgb(uint32_t c) {
  return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f, 1};
}

// The props by the names content gives them.
constexpr std::pair<const char*, Prop> kProps[] = {
    {"pine", Prop::Pine},         {"roundTree", Prop::RoundTree}, {"rock", Prop::Rock},
    {"palm", Prop::Palm},         {"shell", Prop::Shell},         {"log", Prop::Log},
    {"coral", Prop::Coral},       {"pool", Prop::Pool},           {"lighthouse", Prop::Lighthouse},
    {"mangrove", Prop::Mangrove}, {"fern", Prop::Fern},           {"bentTree", Prop::BentTree},
    {"pierPost", Prop::PierPost}, {"crate", Prop::Crate},         {"lavaPool", Prop::LavaPool},
    {"lavaRock", Prop::LavaRock}, {"volcano", Prop::Volcano},     {"reed", Prop::Reed},
};

std::optional<Prop> propNamed(const std::string& name) {
  for (const auto& [n, p] : kProps)
    if (name == n) return p;
  return std::nullopt;
}

// A look's prop names as props; a name no model has is logged and left out.
std::vector<Prop> propsOf(const std::vector<std::string>& names, int id) {
  std::vector<Prop> out;
  for (const std::string& n : names) {
    if (std::optional<Prop> p = propNamed(n))
      out.push_back(*p);
    else
      Log::errorf("level {}: no prop named '{}'; it is left out", id, n);
  }
  if (out.empty()) out.push_back(Prop::Rock);
  return out;
}

float distanceToPath(const std::vector<glm::vec3>& pts, glm::vec2 p) {
  float best = 1e9f;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    glm::vec2 a(pts[i].x, pts[i].z), b(pts[i + 1].x, pts[i + 1].z);
    glm::vec2 ab = b - a;
    float t =
        glm::dot(ab, ab) > 0 ? glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  return best;
}

// A repeatable scatter: the same level always looks the same.
float hash01(int a, int b) {
  uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// About how tall a prop stands; 0 for what lies flat.
float heightOf(Prop p) {
  switch (p) {
    case Prop::Lighthouse:
      return 11;
    case Prop::Palm:
      return 5.2f;
    case Prop::Mangrove:
      return 3.7f;
    case Prop::LavaRock:
      return 2.6f;
    case Prop::Pine:
    case Prop::BentTree:
      return 2.6f;
    case Prop::RoundTree:
      return 2.4f;
    case Prop::PierPost:
      return 2.2f;
    case Prop::Crate:
      return 1.6f;
    default:
      return 0;
  }
}

// Whether a prop of height h at p would stand between the eye and a monster on the path: the
// ground behind it, out to where the sight line over its top comes down to a monster's head,
// passes near the path.
bool hidesPath(const std::vector<glm::vec3>& pts, glm::vec2 p, float h, glm::vec3 eye) {
  constexpr float kHead = 1.4f, kReach = 2.6f;  // a monster's head; half the path and a body
  if (h <= kHead || eye.y <= h) return false;
  const glm::vec2 fromEye = p - glm::vec2(eye.x, eye.z);
  const float d = glm::length(fromEye);
  if (d < 1e-3f) return false;
  const float shadow = (h - kHead) * d / (eye.y - h) + 1.5f;
  const glm::vec2 dir = fromEye / d;
  for (float s = -1.5f; s <= shadow; s += 0.75f)
    if (distanceToPath(pts, p + dir * s) < kReach) return true;
  return false;
}

void place(GameObject& level, Prop prop, int variant, glm::vec2 at) {
  GameObject& o = createObject("prop", &level);
  o.transform().setLocalPosition({at.x, 0, at.y});
  models::buildProp(o, prop, variant);
}
}  // namespace

void dressLevel(GameObject& level, int id, const LevelLook& look, const std::vector<glm::vec3>& pts,
                float coastRadius, float halfAngle, glm::vec3 eye) {
  const std::vector<Prop> near = propsOf(look.near, id), farProps = propsOf(look.far, id);
  const glm::vec4 groundColour = rgb(parseColor(look.ground).value_or(0x62A850));
  const glm::vec4 pathColour = rgb(parseColor(look.path).value_or(0xDDB47E));
  float far = 0;
  for (auto& p : pts) far = std::max(far, p.z);
  // The wedge narrows inland; it is laid in steps, each as wide as the wedge at its middle, so
  // neighbours' steps meet with a small overlap that each settles by its own height.
  const float slope = std::tan(glm::radians(halfAngle));
  auto halfWidthAt = [&](float z) { return std::max(0.0f, (coastRadius - z) * slope); };
  const float length = std::min(far + 24, coastRadius - 4);
  constexpr int kSteps = 40;
  for (int i = 0; i < kSteps; ++i) {
    float z0 = 1 + length * static_cast<float>(i) / kSteps;
    float z1 = 1 + length * static_cast<float>(i + 1) / kSteps;
    GameObject& step =
        models::buildGroundPatch(level, 2 * halfWidthAt((z0 + z1) / 2), z1 - z0, groundColour,
                                 0.004f + 0.0015f * static_cast<float>(std::abs(id) % 13));
    step.transform().setLocalPosition({0, step.transform().localPosition().y, (z0 + z1) / 2});
  }
  std::vector<glm::vec3> ground;
  for (auto& p : pts) ground.push_back({p.x, 0.0f, p.z});
  models::buildPath(level, ground, 2.6f, pathColour);
  const float clear = 3.2f;  // props keep off the path and its monsters, and off the base
  const glm::vec2 base = pts.empty() ? glm::vec2(0) : glm::vec2(pts.back().x, pts.back().z + 4);
  // Along the way, both sides, at varying distances.
  int n = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    glm::vec3 a = pts[i], b = pts[i + 1];
    glm::vec3 dir = b - a;
    dir.y = 0;
    if (glm::length(dir) < 1e-3f) continue;
    glm::vec3 side = glm::normalize(glm::vec3(dir.z, 0, -dir.x));
    for (int k = 0; k < 2; ++k) {
      float sign = (i + k) % 2 == 0 ? 1.0f : -1.0f;
      float t = 0.3f + 0.4f * hash01(id * 31 + static_cast<int>(i), k);
      glm::vec3 at =
          a + (b - a) * t + side * (sign * (4.5f + 4.0f * hash01(static_cast<int>(i), id + k)));
      glm::vec2 p(at.x, at.z);
      const Prop prop = near[static_cast<size_t>(n) % near.size()];
      if (distanceToPath(pts, p) < clear || glm::length(p - base) < 6 ||
          hidesPath(pts, p, heightOf(prop), eye))
        continue;
      place(level, prop, n + id, p);
      ++n;
    }
  }
  // Scattered over the rest of the stretch.
  const float cell = std::sqrt(1000.0f / static_cast<float>(std::max(look.density, 1)));
  int m = 0;
  for (float z = 3; z < far + 18; z += cell)
    for (float x = -halfWidthAt(z); x < halfWidthAt(z); x += cell) {
      glm::vec2 p(
          x + cell * (hash01(static_cast<int>(x * 7), static_cast<int>(z * 7) + id) - 0.5f),
          z + cell * (hash01(static_cast<int>(z * 5), static_cast<int>(x * 5) - id) - 0.5f));
      const Prop prop = farProps[static_cast<size_t>(m + 1) % farProps.size()];
      if (distanceToPath(pts, p) < clear + 2 || glm::length(p - base) < 6 ||
          std::abs(p.x) > halfWidthAt(p.y) - 1.5f || hidesPath(pts, p, heightOf(prop), eye))
        continue;
      ++m;
      place(level, prop, m * 3 + id, p);
    }
  for (const StreamDef& st : look.streams) models::buildLavaStream(level, st.from, st.to, st.width);
  for (const LandmarkDef& l : look.landmarks) {
    std::optional<Prop> prop = propNamed(l.prop);
    if (!prop) {
      Log::errorf("level {}: no prop named '{}'; the landmark is left out", id, l.prop);
      continue;
    }
    GameObject& o = createObject(l.prop, &level);
    o.transform().setLocalPosition(l.at);
    o.transform().setLocalScale(glm::vec3(l.scale));
    models::buildProp(o, *prop, l.variant);
  }
}

}  // namespace qb::game
