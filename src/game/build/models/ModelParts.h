#pragma once
// What the model builders share: colour helpers, the palette and the two part makers. Only
// the files of this folder include it.
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/MeshRenderer.h"

namespace qb::game::models::detail {
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::MeshShape;
using glm::vec3;
using glm::vec4;

inline vec4 hex(uint32_t rgb, float a = 1.0f) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
inline vec4 shade(vec4 c, float k) { return vec4(glm::min(vec3(c) * k, vec3(1)), c.a); }

inline const vec4 kDarkMetal = hex(0x3A3F4A), kBlack = hex(0x15181E), kWhite = hex(0xF4F4F0);
inline const vec4 kStone = hex(0xB9B2A5), kStoneDark = hex(0x8E877B), kWoodBrown = hex(0x8A5A3C);
inline const vec4 kRoofRed = hex(0xC8523C), kRoofBlue = hex(0x3E6FB8), kGold = hex(0xFFC83D);

// One mesh part under `parent`, placed, turned (Euler degrees) and sized.
inline GameObject& part(GameObject& parent, const char* name, MeshShape shape, vec4 color, vec3 pos,
                        vec3 scale, vec3 euler = vec3(0), vec3 emission = vec3(0),
                        bool unlit = false) {
  GameObject& o = engine::createObject(name, &parent);
  o.transform().setLocalPosition(pos);
  o.transform().setLocalEulerAngles(euler);
  o.transform().setLocalScale(scale);
  o.addComponent<MeshRenderer>(shape, Material{color, emission, unlit});
  return o;
}

// An empty node to hang parts on.
inline GameObject& group(GameObject& parent, const std::string& name, vec3 pos = vec3(0)) {
  GameObject& o = engine::createObject(name, &parent);
  o.transform().setLocalPosition(pos);
  return o;
}

}  // namespace qb::game::models::detail
