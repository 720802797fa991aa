#include "game/world/Dressing.h"

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/MeshRenderer.h"
#include "game/world/Content.h"

namespace qb::game {
using namespace qb::engine;

namespace {
const glm::vec4 kDark{0.18f, 0.19f, 0.22f, 1};
const glm::vec4 kWood{0.55f, 0.38f, 0.22f, 1};

GameObject& part(GameObject& parent, const char* name, MeshShape shape, glm::vec4 color,
                 glm::vec3 pos, glm::vec3 scale, glm::vec3 euler = glm::vec3(0)) {
  GameObject& o = createObject(name, &parent);
  o.transform().setLocalPosition(pos);
  o.transform().setLocalScale(scale);
  if (euler != glm::vec3(0)) o.transform().setLocalEulerAngles(euler);
  Material m;
  m.color = color;
  o.addComponent<MeshRenderer>(shape, m);
  return o;
}
}  // namespace

glm::vec4 elementColor(WxType wx) {
  switch (wx) {
    case WxType::Metal:
      return {0xC9 / 255.f, 0xCE / 255.f, 0xD6 / 255.f, 1};
    case WxType::Wood:
      return {0x5D / 255.f, 0xBB / 255.f, 0x63 / 255.f, 1};
    case WxType::Water:
      return {0x3F / 255.f, 0xA7 / 255.f, 0xF5 / 255.f, 1};
    case WxType::Fire:
      return {0xFF / 255.f, 0x6A / 255.f, 0x3D / 255.f, 1};
    case WxType::Earth:
      return {0xC4 / 255.f, 0x9A / 255.f, 0x6C / 255.f, 1};
  }
  return {1, 1, 1, 1};
}

void dressMonster(GameObject& root, const MonsterDef& d) {
  float s = d.size * (d.boss ? 1.6f : 1.0f);
  glm::vec4 c = elementColor(d.wx) * glm::vec4(0.8f, 0.8f, 0.8f, 1);
  GameObject& model = createObject("model", &root);
  model.transform().setLocalScale(glm::vec3(s));
  part(model, "body", MeshShape::Capsule, c, {0, 0.75f, 0}, {0.8f, 0.5f, 0.8f});
  part(model, "head", MeshShape::Sphere, c, {0, 1.45f, 0}, glm::vec3(0.6f));
  part(model, "eyeL", MeshShape::Sphere, {1, 1, 1, 1}, {-0.12f, 1.5f, 0.26f}, glm::vec3(0.14f));
  part(model, "eyeR", MeshShape::Sphere, {1, 1, 1, 1}, {0.12f, 1.5f, 0.26f}, glm::vec3(0.14f));
  if (d.boss) {
    part(model, "hornL", MeshShape::Cone, {0.95f, 0.85f, 0.3f, 1}, {-0.2f, 1.8f, 0},
         {0.12f, 0.35f, 0.12f});
    part(model, "hornR", MeshShape::Cone, {0.95f, 0.85f, 0.3f, 1}, {0.2f, 1.8f, 0},
         {0.12f, 0.35f, 0.12f});
  }
}

WeaponParts dressWeapon(GameObject& root, const WeaponDef& d) {
  WeaponParts parts;
  glm::vec4 c = elementColor(d.wx);
  part(root, "body", MeshShape::Box, c, {0, 0, 0}, {0.12f, 0.12f, 0.45f});
  part(root, "grip", MeshShape::Box, kDark, {0, -0.1f, -0.1f}, {0.06f, 0.16f, 0.08f});
  part(root, "sight", MeshShape::Box, kDark, {0, 0.08f, 0.05f}, {0.03f, 0.04f, 0.1f});
  float len = d.kind == WqType2::炮 ? 0.45f : 0.35f;
  float r = d.kind == WqType2::炮 ? 0.09f : 0.04f;
  if (d.gatling) {
    GameObject& barrel = createObject("barrel", &root);
    barrel.transform().setLocalPosition({0, 0, 0.22f + len * 0.5f});
    barrel.transform().setLocalEulerAngles({90, 0, 0});
    for (int i = 0; i < 6; ++i) {
      float a = static_cast<float>(i) * 1.0472f;
      part(barrel, "tube", MeshShape::Cylinder, kDark,
           {std::cos(a) * 0.04f, 0, std::sin(a) * 0.04f}, {0.025f, len * 0.5f, 0.025f});
    }
    parts.barrel = "barrel";
  } else if (d.twoMuzzles) {
    part(root, "barrelL", MeshShape::Cylinder, kDark, {-0.045f, 0, 0.22f + len * 0.5f},
         {r * 2, len * 0.5f, r * 2}, {90, 0, 0});
    part(root, "barrelR", MeshShape::Cylinder, kDark, {0.045f, 0, 0.22f + len * 0.5f},
         {r * 2, len * 0.5f, r * 2}, {90, 0, 0});
  } else {
    part(root, "barrel", MeshShape::Cylinder, kDark, {0, 0, 0.22f + len * 0.5f},
         {r * 2, len * 0.5f, r * 2}, {90, 0, 0});
  }
  float tip = 0.22f + len + 0.02f;
  GameObject& kou = createObject("kou", &root);
  kou.transform().setLocalPosition({d.twoMuzzles ? -0.045f : 0.0f, 0, tip});
  if (d.twoMuzzles) {
    GameObject& kou2 = createObject("kou2", &root);
    kou2.transform().setLocalPosition({0.045f, 0, tip});
    parts.kou2 = "kou2";
  }
  return parts;
}

void dressBoat(GameObject& root) {
  part(root, "hull", MeshShape::Box, kWood, {0, 0.3f, 0}, {3.2f, 0.8f, 6.0f});
  part(root, "deck", MeshShape::Box, {0.7f, 0.55f, 0.35f, 1}, {0, 0.75f, 0}, {2.8f, 0.1f, 5.4f});
  part(root, "mast", MeshShape::Cylinder, kWood, {0, 2.5f, 0.5f}, {0.15f, 2.0f, 0.15f});
  part(root, "sail", MeshShape::Box, {0.95f, 0.93f, 0.85f, 1}, {0, 3.0f, 0.5f},
       {2.4f, 2.2f, 0.05f});
}

void dressBase(GameObject& root) {
  part(root, "wall", MeshShape::Cylinder, {0.62f, 0.6f, 0.58f, 1}, {0, 1.5f, 0}, {5, 1.5f, 5});
  part(root, "tower", MeshShape::Cylinder, {0.7f, 0.68f, 0.64f, 1}, {0, 4.0f, 0}, {2, 1.5f, 2});
  part(root, "roof", MeshShape::Cone, {0.75f, 0.25f, 0.2f, 1}, {0, 6.3f, 0}, {2.8f, 1.6f, 2.8f});
  part(root, "flag", MeshShape::Box, {0.3f, 0.6f, 1.0f, 1}, {0.5f, 7.6f, 0}, {0.8f, 0.5f, 0.05f});
}

void dressShot(GameObject& root, WqType2 kind, WxType wx) {
  glm::vec4 c = elementColor(wx);
  Material m;
  m.color = c;
  m.emission = glm::vec3(c) * 0.8f;
  m.unlit = true;
  GameObject& core = createObject("core", &root);
  float s = kind == WqType2::炮 ? 1.6f : 1.0f;
  core.transform().setLocalScale(kind == WqType2::枪 ? glm::vec3(0.6f, 0.6f, 2.4f) : glm::vec3(s));
  core.addComponent<MeshRenderer>(kind == WqType2::枪 ? MeshShape::Capsule : MeshShape::Sphere, m);
  if (kind == WqType2::枪) core.transform().setLocalEulerAngles({90, 0, 0});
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
  part(root, "sea", MeshShape::Plane, {0.05f, 0.45f, 0.5f, 1}, {0, -0.6f, 0},
       {radius * 6, 1, radius * 6});
  part(root, "shore", MeshShape::Cylinder, {0.93f, 0.86f, 0.62f, 1}, {0, -0.55f, 0},
       {radius * 2 + 24, 0.5f, radius * 2 + 24});
  part(root, "grass", MeshShape::Cylinder, {0.42f, 0.68f, 0.33f, 1}, {0, -0.45f, 0},
       {radius * 2, 0.5f, radius * 2});
}

void dressPath(GameObject& level, const std::vector<glm::vec3>& pts) {
  GameObject& road = createObject("road", &level);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    glm::vec3 a = pts[i], b = pts[i + 1];
    glm::vec3 mid = (a + b) * 0.5f;
    float len = glm::length(glm::vec2(b.x - a.x, b.z - a.z));
    float yaw = glm::degrees(std::atan2(b.x - a.x, b.z - a.z));
    part(road, "segment", MeshShape::Box, {0.78f, 0.66f, 0.46f, 1}, {mid.x, 0.02f, mid.z},
         {2.6f, 0.05f, len + 2.0f}, {0, yaw, 0});
  }
}

}  // namespace qb::game
