/*
 * Builds the game's models out of primitive meshes, each as a small tree of named objects under a
 * parent the caller supplies. Nearly all of it goes through two helpers: group makes an empty node
 * to move, turn or scale as a whole, and part makes a node with a mesh. Monsters add a kit that
 * scales the pieces to the monster's size, and one builder per species fills in the body and head.
 * Monster, weapon and city builders also return pointers to the pieces that callers animate or
 * look up. The objects belong to the scene tree, not to those returned structs.
 */
#include "game/world/models/Models.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/MeshRenderer.h"

namespace qb::game::models {
namespace {
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::MeshShape;
using glm::vec3;
using glm::vec4;

// Takes 0xRRGGBB and ignores higher bits. For 0x3FA7F5 the bytes are 63, 167 and 245, which give
// about 0.25, 0.65 and 0.96.
vec4 hex(uint32_t rgb, float a = 1.0f) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
vec4 shade(vec4 c, float k) { return vec4(glm::min(vec3(c) * k, vec3(1)), c.a); }

const vec4 kDarkMetal = hex(0x3A3F4A), kBlack = hex(0x15181E), kWhite = hex(0xF4F4F0);
const vec4 kStone = hex(0xB9B2A5), kStoneDark = hex(0x8E877B), kWoodBrown = hex(0x8A5A3C);
const vec4 kRoofRed = hex(0xC8523C), kRoofBlue = hex(0x3E6FB8), kGold = hex(0xFFC83D);

// Scale means different things per shape. A box, sphere or cone is one unit across and high, so
// its scale is its full size, but a cylinder or capsule is two units high, so its y scale is half
// the height wanted. That is why callers pass len / 2 for those two. Positions name the centre of
// the mesh, and angles are in degrees.
GameObject& part(GameObject& parent, const char* name, MeshShape shape, vec4 color, vec3 pos,
                 vec3 scale, vec3 euler = vec3(0), vec3 emission = vec3(0), bool unlit = false) {
  GameObject& o = engine::createObject(name, &parent);
  o.transform().setLocalPosition(pos);
  o.transform().setLocalEulerAngles(euler);
  o.transform().setLocalScale(scale);
  o.addComponent<MeshRenderer>(shape, Material{color, emission, unlit});
  return o;
}

// Has no mesh and keeps unit scale, so children placed under it use their own sizes unchanged.
GameObject& group(GameObject& parent, const std::string& name, vec3 pos = vec3(0)) {
  GameObject& o = engine::createObject(name, &parent);
  o.transform().setLocalPosition(pos);
  return o;
}

}  // namespace

// Elements 1 to 4 have colours of their own; 0 and any other number fall back to grey, so an
// unknown element still draws.
glm::vec4 elementColor(int element) {
  switch (element) {
    case 1:
      return hex(0x5DBB63);
    case 2:
      return hex(0x3FA7F5);
    case 3:
      return hex(0xFF6A3D);
    case 4:
      return hex(0xC49A6C);
    default:
      return hex(0xC9CED6);
  }
}

namespace {

// Builds one monster in size units (u = 1 for a monster of size 1, about 1.3 tall).
struct MonsterKit {
  // The kit's pieces hang directly under this node, so its own scale multiplies everything on top
  // of u.
  GameObject& root;
  vec4 skin;
  // Multiplies both offsets and sizes, which keeps the proportions: at u = 0.5 a piece placed at
  // height 0.58 sits at 0.29 and is half as large.
  float u;

  // Angles and glow are passed on unscaled, since neither depends on size. The returned reference
  // lets a builder record the piece as the body or head.
  GameObject& p(const char* name, MeshShape shape, vec4 c, vec3 pos, vec3 scale,
                vec3 euler = vec3(0), vec3 glow = vec3(0)) {
    return part(root, name, shape, c, pos * u, scale * u, euler, glow);
  }
  // Two eyes looking forward (+Z) from a face at `at`, `apart` from the middle.
  void eyes(vec3 at, float apart, float size) {
    for (int s : {-1, 1}) {
      const vec3 eye = at + vec3(s * apart, 0, 0);
      p(s < 0 ? "eyeL" : "eyeR", MeshShape::Sphere, kWhite, eye, vec3(size));
      // The pupil's centre is 0.38 of the eye's size forward and its radius is 0.25 of it, so it
      // reaches 0.63 where the eyeball ends at 0.5. Without that push it would be buried in the
      // white.
      p(s < 0 ? "pupilL" : "pupilR", MeshShape::Sphere, kBlack, eye + vec3(0, 0, size * 0.38f),
        vec3(size * 0.5f));
    }
  }
  // `n` legs per side along a body, splayed out and down.
  void legs(int n, float halfWidth, float y, float z0, float z1, float len, vec4 c) {
    for (int s : {-1, 1})
      for (int i = 0; i < n; ++i) {
        // Spreads the legs evenly from z0 to z1, both ends included: three legs from 0.2 to -0.3
        // stand at 0.2, -0.05 and -0.3. A single leg takes z0, which avoids dividing by n - 1 = 0.
        const float z = n == 1 ? z0 : z0 + (z1 - z0) * static_cast<float>(i) / (n - 1);
        // The 60 degree roll swings each leg's lower end outward. Its centre is moved out by about
        // a third of its length, so the upper end still reaches into the body.
        p("leg", MeshShape::Capsule, c, vec3(s * (halfWidth + len * 0.35f), y, z),
          vec3(0.09f, len * 0.5f, 0.09f), vec3(0, 0, s * 60.0f));
      }
  }
  void horns(vec3 at, float size) {
    // The roll has the opposite sign to the side, so the tips spread apart. Size changes the horns
    // themselves but not the 0.22 gap from the middle.
    for (int s : {-1, 1})
      p(s < 0 ? "hornL" : "hornR", MeshShape::Cone, hex(0xF2E6C8), at + vec3(s * 0.22f, 0, 0),
        vec3(0.14f, 0.42f, 0.14f) * size, vec3(0, 0, -s * 30.0f));
  }
  void crown(vec3 at, float size) {
    p("crown", MeshShape::Cylinder, kGold, at, vec3(0.42f, 0.05f, 0.42f) * size, vec3(0),
      vec3(0.25f, 0.18f, 0));
    // Five tips, 72 degrees apart, on a circle of 0.17 inside the band's radius of 0.21. The first
    // is on +X, so none stands exactly at the front, where the gem goes.
    for (int i = 0; i < 5; ++i) {
      const float a = static_cast<float>(i) * glm::two_pi<float>() / 5;
      p("crownTip", MeshShape::Cone, kGold,
        at + vec3(std::cos(a) * 0.17f, 0.1f, std::sin(a) * 0.17f) * size,
        vec3(0.09f, 0.18f, 0.09f) * size, vec3(0), vec3(0.25f, 0.18f, 0));
    }
    p("crownGem", MeshShape::Sphere, hex(0xE8425A), at + vec3(0, 0.05f, 0.2f) * size,
      vec3(0.08f) * size, vec3(0), vec3(0.3f, 0.05f, 0.1f));
  }
};

// The one species that follows the look's body measures; the others have fixed proportions and
// take only their overall size from the head.
void buildGeneric(MonsterKit& k, MonsterParts& out, const MonsterLook& look) {
  // The measures are divided by u because the kit multiplies it back in. The body is never shorter
  // than it is wide: a radius of 0.35 with a height of 0.5 at u = 1 gives a length of 0.7.
  const float r = look.bodyRadius / k.u, len = std::max(look.bodyHeight / k.u, 2 * r);
  // The head's centre is 0.35 of its size above the body, less than its radius of 0.5, so the two
  // overlap and no gap shows at the neck.
  const float hs = look.headSize / k.u, headY = len + hs * 0.35f;
  out.body =
      &k.p("body", MeshShape::Capsule, k.skin, vec3(0, len / 2, 0), vec3(2 * r, len / 2, 2 * r));
  for (int s : {-1, 1})
    k.p(s < 0 ? "footL" : "footR", MeshShape::Sphere, shade(k.skin, 0.6f),
        vec3(s * r * 0.55f, r * 0.25f, r * 0.25f), vec3(r * 0.8f, r * 0.5f, r * 1.1f));
  out.head = &k.p("head", MeshShape::Sphere, shade(k.skin, 1.12f), vec3(0, headY, 0), vec3(hs));
  k.eyes(vec3(0, headY + hs * 0.08f, hs * 0.42f), hs * 0.2f, hs * 0.24f);
  for (int s : {-1, 1})
    k.p(s < 0 ? "armL" : "armR", MeshShape::Capsule, shade(k.skin, 0.85f),
        vec3(s * (r + 0.06f), len * 0.55f, 0.04f), vec3(0.14f, 0.16f, 0.14f),
        vec3(0, 0, s * 25.0f));
}

// Wide and low, two raised claws, eyes on stalks, three legs a side.
void buildCrab(MonsterKit& k, MonsterParts& out) {
  const vec4 dark = shade(k.skin, 0.7f);
  out.body = &k.p("body", MeshShape::Sphere, k.skin, vec3(0, 0.5f, 0), vec3(1.3f, 0.55f, 0.9f));
  out.head = &k.p("head", MeshShape::Sphere, shade(k.skin, 1.1f), vec3(0, 0.62f, 0.25f),
                  vec3(0.7f, 0.35f, 0.5f));
  for (int s : {-1, 1}) {
    k.p("stalk", MeshShape::Cylinder, dark, vec3(s * 0.16f, 0.95f, 0.3f),
        vec3(0.06f, 0.22f, 0.06f));
    // Claws raised high: the crab's outline from the front.
    k.p(s < 0 ? "armL" : "armR", MeshShape::Capsule, dark, vec3(s * 0.64f, 0.85f, 0.35f),
        vec3(0.14f, 0.3f, 0.14f), vec3(30, 0, s * 35.0f));
    k.p(s < 0 ? "clawL" : "clawR", MeshShape::Sphere, shade(k.skin, 1.15f),
        vec3(s * 0.8f, 1.25f, 0.55f), vec3(0.4f, 0.5f, 0.32f), vec3(0, 0, s * -15.0f));
    k.p("pincer", MeshShape::Cone, shade(k.skin, 1.15f), vec3(s * 0.74f, 1.6f, 0.58f),
        vec3(0.13f, 0.3f, 0.13f), vec3(0, 0, s * 20.0f));
  }
  // Offset and depth repeat those of the stalks, whose tops are at 0.95 + 0.22 = 1.17. Moving one
  // without the other leaves the eyes floating.
  k.eyes(vec3(0, 1.18f, 0.3f), 0.16f, 0.18f);
  k.legs(3, 0.45f, 0.28f, 0.2f, -0.3f, 0.55f, dark);
}

// A wobbly drop: a round bottom with a pointed top and a glossy shine.
void buildSlime(MonsterKit& k, MonsterParts& out) {
  const vec4 goo = shade(k.skin, 1.05f);
  out.body = &k.p("body", MeshShape::Sphere, goo, vec3(0, 0.58f, 0), vec3(1.35f, 1.15f, 1.3f));
  // Shares the body's colour so that the two read as one drop. The cone's base is at 1.38 - 0.31 =
  // 1.07, below the body's top at about 1.15, which hides the join.
  out.head = &k.p("head", MeshShape::Cone, goo, vec3(0, 1.38f, -0.05f), vec3(0.72f, 0.62f, 0.72f));
  k.p("shine", MeshShape::Sphere, hex(0xFFFFFF), vec3(-0.32f, 0.95f, 0.42f),
      vec3(0.18f, 0.26f, 0.1f));
  k.eyes(vec3(0, 0.82f, 0.58f), 0.21f, 0.27f);
  k.p("mouth", MeshShape::Box, kBlack, vec3(0, 0.5f, 0.64f), vec3(0.26f, 0.05f, 0.04f));
}

// A ball covered in spikes, floating above the path with small fins and a tail.
void buildPuffer(MonsterKit& k, MonsterParts& out) {
  const vec4 spike = hex(0xF1E4C0);
  out.body = &k.p("body", MeshShape::Sphere, k.skin, vec3(0, 0.85f, 0), vec3(1.15f));
  out.head = &k.p("head", MeshShape::Sphere, shade(k.skin, 1.2f), vec3(0, 0.7f, 0.22f),
                  vec3(0.9f, 0.7f, 0.8f));
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * glm::two_pi<float>() / 12;
    // Alternate spikes tilt up by 35 degrees and down by 25, so twelve steps of 30 degrees make an
    // upper and a lower ring of six.
    const float tilt = i % 2 ? 35.0f : -25.0f;
    const vec3 dir(std::sin(a), std::sin(glm::radians(tilt)), std::cos(a));
    // The direction is longer than 1 once its height is added, so it is normalized before use. At
    // 0.6 the spikes' centres lie just outside the body's radius of 0.575.
    const vec3 at = vec3(0, 0.85f, 0) + glm::normalize(dir) * 0.6f;
    // A cone points along +Y, so 90 degrees of pitch lays it flat and the tilt is taken off that:
    // a tilt of 35 gives a pitch of 55, with the tip 35 degrees above level. The yaw then turns it
    // to its place on the ring.
    k.p("spike", MeshShape::Cone, spike, at, vec3(0.1f, 0.26f, 0.1f),
        vec3(90.0f - tilt, glm::degrees(a), 0));
  }
  k.p("tail", MeshShape::Cone, shade(k.skin, 0.75f), vec3(0, 0.85f, -0.72f),
      vec3(0.45f, 0.35f, 0.12f), vec3(-90, 0, 0));
  for (int s : {-1, 1})
    k.p("fin", MeshShape::Cone, shade(k.skin, 0.75f), vec3(s * 0.6f, 0.8f, 0.1f),
        vec3(0.12f, 0.32f, 0.25f), vec3(0, 0, -s * 70.0f));
  k.eyes(vec3(0, 1.0f, 0.5f), 0.24f, 0.26f);
  k.p("mouth", MeshShape::Sphere, shade(k.skin, 0.4f), vec3(0, 0.62f, 0.58f), vec3(0.16f));
}

// A long soft foot with a big spiral shell on its back and eyes on long stalks.
void buildSnail(MonsterKit& k, MonsterParts& out) {
  const vec4 foot = hex(0xD8C7A0), shellA = shade(k.skin, 0.9f), shellB = shade(k.skin, 0.6f);
  out.body = &k.p("body", MeshShape::Capsule, foot, vec3(0, 0.2f, 0.05f), vec3(0.6f, 0.75f, 0.4f),
                  vec3(90, 0, 0));
  k.p("shell", MeshShape::Sphere, shellA, vec3(0, 0.8f, -0.2f), vec3(0.7f, 1.1f, 1.1f));
  // Thin discs laid over the side of the shell. On the right the second reaches 0.43 where the
  // first ends at 0.41 and the shell at 0.35, so each shows beyond the one beneath it.
  k.p("whorl", MeshShape::Sphere, shellB, vec3(0.36f, 0.85f, -0.2f), vec3(0.1f, 0.75f, 0.75f));
  k.p("whorl", MeshShape::Sphere, shellA, vec3(0.4f, 0.9f, -0.15f), vec3(0.06f, 0.4f, 0.4f));
  k.p("whorl", MeshShape::Sphere, shellB, vec3(-0.36f, 0.85f, -0.2f), vec3(0.1f, 0.75f, 0.75f));
  out.head = &k.p("head", MeshShape::Sphere, foot, vec3(0, 0.42f, 0.68f), vec3(0.42f));
  for (int s : {-1, 1})
    k.p("stalk", MeshShape::Cylinder, foot, vec3(s * 0.12f, 0.78f, 0.74f),
        vec3(0.06f, 0.22f, 0.06f), vec3(0, 0, -s * 15.0f));
  // The stalks lean out by 15 degrees, which carries their tops from 0.12 to about 0.18 off the
  // middle, so the eyes are set that far apart.
  k.eyes(vec3(0, 1.02f, 0.76f), 0.18f, 0.16f);
}

// A tall carved mask on two short legs, with a crest of leaves.
void buildImp(MonsterKit& k, MonsterParts& out) {
  const vec4 wood = hex(0x9A6A3E), dark = hex(0x5A3A22);
  for (int s : {-1, 1})
    k.p("leg", MeshShape::Capsule, dark, vec3(s * 0.16f, 0.2f, 0), vec3(0.14f, 0.2f, 0.14f));
  out.body = &k.p("body", MeshShape::Capsule, k.skin, vec3(0, 0.52f, 0), vec3(0.5f, 0.24f, 0.4f));
  out.head = &k.p("head", MeshShape::Box, wood, vec3(0, 1.05f, 0.05f), vec3(0.62f, 0.78f, 0.3f));
  k.p("brow", MeshShape::Box, dark, vec3(0, 1.24f, 0.22f), vec3(0.66f, 0.08f, 0.06f));
  k.p("teeth", MeshShape::Box, kWhite, vec3(0, 0.82f, 0.22f), vec3(0.4f, 0.1f, 0.04f));
  k.eyes(vec3(0, 1.1f, 0.2f), 0.14f, 0.16f);
  // The middle leaf is the tallest at 0.36, its neighbours are 0.30 and the outer pair 0.24. Each
  // step from the middle leans 18 degrees further out, which opens the crest into a fan.
  for (int i = -2; i <= 2; ++i)
    k.p("leaf", MeshShape::Cone, k.skin, vec3(i * 0.14f, 1.58f, 0),
        vec3(0.12f, 0.36f - std::abs(i) * 0.06f, 0.06f), vec3(0, 0, -i * 18.0f));
  for (int s : {-1, 1})
    k.p(s < 0 ? "armL" : "armR", MeshShape::Capsule, dark, vec3(s * 0.36f, 0.55f, 0.05f),
        vec3(0.1f, 0.2f, 0.1f), vec3(0, 0, s * 35.0f));
}

// A round tuft of moss bristling with tufts, on stubby feet.
void buildMossling(MonsterKit& k, MonsterParts& out) {
  const vec4 moss = shade(k.skin, 0.8f), dark = shade(k.skin, 0.55f);
  for (int s : {-1, 1})
    k.p("foot", MeshShape::Sphere, hex(0x6B4A32), vec3(s * 0.22f, 0.1f, 0.05f),
        vec3(0.26f, 0.2f, 0.34f));
  out.body = &k.p("body", MeshShape::Sphere, moss, vec3(0, 0.62f, 0), vec3(1.1f, 1.0f, 1.0f));
  out.head = &k.p("head", MeshShape::Sphere, k.skin, vec3(0, 0.95f, 0), vec3(0.85f, 0.6f, 0.8f));
  for (int i = 0; i < 9; ++i) {
    const float a = static_cast<float>(i) * glm::two_pi<float>() / 9;
    // Odd tufts stand on the wide ring and even ones on the narrow ring, a little higher, which
    // rounds off the top. With nine tufts, numbers 8 and 0 are neighbours on the narrow ring.
    const float r = i % 2 ? 0.38f : 0.2f;
    k.p("tuft", MeshShape::Cone, i % 3 ? k.skin : dark,
        vec3(std::sin(a) * r, 1.18f + (i % 2 ? 0 : 0.08f), std::cos(a) * r),
        vec3(0.18f, 0.42f, 0.18f), vec3(std::cos(a) * 25, 0, -std::sin(a) * 25));
  }
  k.p("mouth", MeshShape::Box, kBlack, vec3(0, 0.5f, 0.5f), vec3(0.26f, 0.05f, 0.04f),
      vec3(0, 0, 8));
  k.eyes(vec3(0, 0.72f, 0.46f), 0.18f, 0.2f);
}

// Long and low on four legs, a tapering tail and glowing sparks along the back.
void buildNewt(MonsterKit& k, MonsterParts& out) {
  const vec4 belly = shade(k.skin, 1.25f), dark = shade(k.skin, 0.6f);
  // Pitched by 90 degrees, the capsule lies along Z: its y scale of 0.7 becomes a length of 1.4,
  // and its z scale of 0.62 becomes the height.
  out.body = &k.p("body", MeshShape::Capsule, k.skin, vec3(0, 0.55f, 0), vec3(0.7f, 0.7f, 0.62f),
                  vec3(90, 0, 0));
  k.p("tail", MeshShape::Cone, k.skin, vec3(0, 0.62f, -1.05f), vec3(0.34f, 0.9f, 0.26f),
      vec3(-65, 0, 0));
  // The head reared up, so the newt reads from the front and not only from the side.
  out.head =
      &k.p("head", MeshShape::Sphere, belly, vec3(0, 0.95f, 0.72f), vec3(0.62f, 0.52f, 0.62f));
  k.legs(2, 0.3f, 0.25f, 0.35f, -0.35f, 0.5f, dark);
  // The sparks run from front to back, each one lower and shorter than the last: heights go from
  // 0.98 to 0.80 and lengths from 0.4 to 0.25.
  for (int i = 0; i < 4; ++i)
    k.p("spark", MeshShape::Cone, hex(0xFFC83D), vec3(0, 0.98f - 0.06f * i, 0.35f - 0.3f * i),
        vec3(0.16f, 0.4f - 0.05f * i, 0.12f), vec3(0), vec3(0.9f, 0.45f, 0.05f));
  k.p("crest", MeshShape::Cone, hex(0xFFC83D), vec3(0, 1.32f, 0.66f), vec3(0.18f, 0.34f, 0.14f),
      vec3(0), vec3(0.9f, 0.45f, 0.05f));
  k.eyes(vec3(0, 1.05f, 0.98f), 0.18f, 0.19f);
}

// A domed shell carrying a boulder, stubby legs and a head poking out.
void buildTurtle(MonsterKit& k, MonsterParts& out) {
  const vec4 skinC = hex(0x9DB36A), shell = shade(k.skin, 0.85f);
  k.legs(2, 0.4f, 0.18f, 0.38f, -0.38f, 0.3f, skinC);
  out.body = &k.p("body", MeshShape::Sphere, shell, vec3(0, 0.45f, 0), vec3(1.2f, 0.7f, 1.35f));
  k.p("rim", MeshShape::Cylinder, shade(k.skin, 0.6f), vec3(0, 0.3f, 0), vec3(1.25f, 0.06f, 1.4f));
  // Sunk into the shell on purpose: the boulder starts at about 0.68 while the shell's top is at
  // 0.8, so it looks carried and not balanced on a point.
  k.p("boulder", MeshShape::Sphere, hex(0x8E877B), vec3(0.05f, 1.0f, -0.1f),
      vec3(0.8f, 0.65f, 0.75f), vec3(0, 30, 12));
  k.p("boulder2", MeshShape::Sphere, hex(0x7A746A), vec3(-0.2f, 1.22f, 0.05f),
      vec3(0.4f, 0.35f, 0.4f), vec3(0, 10, 0));
  out.head =
      &k.p("head", MeshShape::Sphere, skinC, vec3(0, 0.5f, 0.82f), vec3(0.42f, 0.38f, 0.48f));
  k.eyes(vec3(0, 0.6f, 0.98f), 0.12f, 0.14f);
}

// A shiny oval shell split down the middle, six legs, antennae and a wind-up key.
void buildBeetle(MonsterKit& k, MonsterParts& out) {
  const vec4 shine = shade(k.skin, 1.12f);
  out.body = &k.p("body", MeshShape::Sphere, shine, vec3(0, 0.55f, -0.05f), vec3(0.95f, 0.7f, 1.2f),
                  vec3(0), vec3(vec3(k.skin) * 0.12f));
  // The shell's top is at 0.9 and the strip reaches 0.93, so a thin dark line shows along the
  // crest while the rest stays inside.
  k.p("split", MeshShape::Box, kDarkMetal, vec3(0, 0.88f, -0.05f), vec3(0.04f, 0.1f, 1.1f));
  for (int s : {-1, 1})
    k.p("rivet", MeshShape::Sphere, kGold, vec3(s * 0.25f, 0.84f, 0.2f), vec3(0.08f));
  out.head =
      &k.p("head", MeshShape::Sphere, kDarkMetal, vec3(0, 0.5f, 0.62f), vec3(0.5f, 0.4f, 0.4f));
  for (int s : {-1, 1})
    k.p("antenna", MeshShape::Cylinder, kDarkMetal, vec3(s * 0.14f, 0.86f, 0.78f),
        vec3(0.03f, 0.22f, 0.03f), vec3(35, 0, -s * 25.0f));
  k.p("keyShaft", MeshShape::Cylinder, kGold, vec3(0, 1.0f, -0.3f), vec3(0.05f, 0.14f, 0.05f));
  k.p("keyBow", MeshShape::Box, kGold, vec3(0, 1.18f, -0.3f), vec3(0.36f, 0.14f, 0.04f));
  k.legs(3, 0.35f, 0.22f, 0.35f, -0.35f, 0.45f, kDarkMetal);
  k.eyes(vec3(0, 0.58f, 0.8f), 0.13f, 0.13f);
}

// A tall pointed mantle over a round head, a skirt of curling tentacles.
void buildSquid(MonsterKit& k, MonsterParts& out, int tentacles) {
  const vec4 dark = shade(k.skin, 0.7f);
  out.head = &k.p("head", MeshShape::Sphere, shade(k.skin, 1.1f), vec3(0, 0.65f, 0),
                  vec3(0.8f, 0.7f, 0.8f));
  out.body = &k.p("body", MeshShape::Cone, k.skin, vec3(0, 1.35f, -0.05f), vec3(0.78f, 1.0f, 0.7f));
  for (int s : {-1, 1})
    k.p("fin", MeshShape::Cone, dark, vec3(s * 0.38f, 1.55f, -0.05f), vec3(0.3f, 0.36f, 0.08f),
        vec3(0, 0, -s * 60.0f));
  for (int i = 0; i < tentacles; ++i) {
    // The half step keeps the front clear: six tentacles start at 30 degrees and eight at 22.5, so
    // the face looks out between two of them.
    const float a = (static_cast<float>(i) + 0.5f) * glm::two_pi<float>() / tentacles;
    k.p("tentacle", MeshShape::Capsule, dark, vec3(std::sin(a) * 0.36f, 0.22f, std::cos(a) * 0.36f),
        vec3(0.12f, 0.26f, 0.12f), vec3(std::cos(a) * 40, 0, -std::sin(a) * 40));
  }
  k.eyes(vec3(0, 0.72f, 0.36f), 0.2f, 0.22f);
}

// A hulking heap of dark rock with glowing cracks, heavy arms and horns.
void buildGolem(MonsterKit& k, MonsterParts& out) {
  // The rock and lava colours are fixed, so the element shows only on the belly, the single piece
  // that uses the skin colour.
  const vec4 rock = hex(0x4A3A36), lava = hex(0xFF8A2A);
  const vec3 glow(1.0f, 0.45f, 0.1f);
  for (int s : {-1, 1})
    k.p("leg", MeshShape::Box, rock, vec3(s * 0.22f, 0.22f, 0), vec3(0.3f, 0.44f, 0.34f));
  out.body =
      &k.p("body", MeshShape::Box, rock, vec3(0, 0.78f, 0), vec3(0.9f, 0.7f, 0.6f), vec3(0, 0, 4));
  // The body's front face is at 0.3 and the cracks span 0.30 to 0.32, just proud of it. The body
  // is rolled but not pitched, so that face stays at the same depth.
  k.p("crack", MeshShape::Box, lava, vec3(0, 0.8f, 0.31f), vec3(0.5f, 0.06f, 0.02f), vec3(0, 0, 20),
      glow);
  k.p("crack", MeshShape::Box, lava, vec3(0.12f, 0.62f, 0.31f), vec3(0.06f, 0.3f, 0.02f), vec3(0),
      glow);
  k.p("belly", MeshShape::Sphere, k.skin, vec3(0, 0.75f, 0.22f), vec3(0.34f), vec3(0),
      vec3(k.skin) * 0.6f);
  for (int s : {-1, 1}) {
    k.p(s < 0 ? "armL" : "armR", MeshShape::Box, rock, vec3(s * 0.6f, 0.7f, 0.05f),
        vec3(0.28f, 0.7f, 0.3f), vec3(0, 0, s * 10.0f));
    k.p("fist", MeshShape::Sphere, shade(rock, 1.2f), vec3(s * 0.66f, 0.32f, 0.08f), vec3(0.36f));
  }
  out.head = &k.p("head", MeshShape::Box, shade(rock, 1.15f), vec3(0, 1.32f, 0.05f),
                  vec3(0.48f, 0.4f, 0.42f));
  // Made here and not with the kit's eyes, since these glow and have no pupils; the names stay the
  // same.
  for (int s : {-1, 1})
    k.p(s < 0 ? "eyeL" : "eyeR", MeshShape::Sphere, lava, vec3(s * 0.11f, 1.36f, 0.26f),
        vec3(0.12f), vec3(0), glow);
  // Horns belong to every golem, boss or not, which is why the boss ornament in buildMonsterModel
  // passes this species by.
  k.horns(vec3(0, 1.62f, 0.02f), 1.2f);
}

}  // namespace

// Each species builder sets both the body and the head in the result, so a caller can count on
// them for the listed species.
MonsterParts buildMonsterModel(GameObject& parent, const MonsterLook& look) {
  MonsterParts p;
  GameObject& root = group(parent, "model");
  // The boss factor and the reading scale sit on the model's node, so ornaments grow with the
  // rest. The monster's own size comes in separately, through the kit's u.
  root.transform().setLocalScale(vec3((look.boss ? 1.6f : 1.0f) * look.scale));
  p.root = &root;
  // A head of 0.55 counts as size 1, so one of 1.1 gives u = 2. The floor of 0.05 matters because
  // the generic body and the ornament height divide by u.
  MonsterKit k{root, elementColor(look.element), std::max(look.headSize / 0.55f, 0.05f)};
  switch (look.species) {
    case Species::Crab:
      buildCrab(k, p);
      break;
    case Species::Slime:
      buildSlime(k, p);
      break;
    case Species::Puffer:
      buildPuffer(k, p);
      break;
    case Species::Snail:
      buildSnail(k, p);
      break;
    case Species::Imp:
      buildImp(k, p);
      break;
    case Species::Mossling:
      buildMossling(k, p);
      break;
    case Species::Newt:
      buildNewt(k, p);
      break;
    case Species::Turtle:
      buildTurtle(k, p);
      break;
    case Species::Beetle:
      buildBeetle(k, p);
      break;
    case Species::Squid:
      buildSquid(k, p, 6);
      break;
    case Species::Golem:
      buildGolem(k, p);
      break;
    case Species::Kraken:
      // Shares the squid's shape and differs by having eight tentacles instead of six.
      buildSquid(k, p, 8);
      break;
    case Species::Generic:
      buildGeneric(k, p, look);
      break;
  }
  if (look.boss && look.species != Species::Golem) {
    // The ornament sits on top of whatever the species' highest part is.
    const float top = look.species == Species::Kraken || look.species == Species::Squid ? 1.45f
                      : look.species == Species::Generic
                          ? std::max(look.bodyHeight / k.u, 2 * look.bodyRadius / k.u) +
                                look.headSize / k.u * 0.8f
                          : 1.35f;
    if (look.ornament == Ornament::Crown)
      k.crown(vec3(0, top, 0), 1.0f);
    else
      k.horns(vec3(0, top, 0), 1.0f);
  }
  return p;
}

// The kind is compared with plain numbers: 1 is wider with a short, thick barrel, 2 gets the orb
// and 3 the dish. Other values build the slim gun with no extra. The first muzzle is set on both
// branches below.
WeaponParts buildWeaponModel(GameObject& parent, int kind, int element, bool twoMuzzles,
                             bool gatling) {
  WeaponParts w;
  GameObject& root = group(parent, "model");
  w.root = &root;
  const vec4 col = elementColor(element);
  const float bodyLen = kind == 1 ? 0.42f : 0.36f;
  part(root, "grip", MeshShape::Box, kDarkMetal, vec3(0, -0.07f, -0.02f), vec3(0.05f, 0.14f, 0.07f),
       vec3(-15, 0, 0));
  part(root, "body", MeshShape::Box, col, vec3(0, 0.03f, bodyLen * 0.35f),
       vec3(kind == 1 ? 0.13f : 0.09f, 0.1f, bodyLen));
  // A little wider and longer than the body, so its faces never lie in the same plane as the
  // body's and flicker.
  part(root, "bodyTrim", MeshShape::Box, shade(col, 0.7f), vec3(0, -0.015f, bodyLen * 0.35f),
       vec3(kind == 1 ? 0.135f : 0.095f, 0.02f, bodyLen * 1.01f));
  part(root, "sight", MeshShape::Box, kDarkMetal, vec3(0, 0.095f, bodyLen * 0.2f),
       vec3(0.025f, 0.035f, 0.08f));
  const float barrelR = kind == 1 ? 0.05f : 0.022f;
  const float barrelLen = kind == 1 ? 0.3f : 0.34f;
  // Follows the body's centre, then half the body, then half the barrel, less 0.02 so that the two
  // overlap. For kind 1 that is 0.147 + 0.21 + 0.15 - 0.02 = 0.487.
  const float barrelZ = bodyLen * 0.35f + bodyLen / 2 + barrelLen / 2 - 0.02f;
  std::vector<float> offsets =
      twoMuzzles ? std::vector<float>{-0.035f, 0.035f} : std::vector<float>{0};
  if (gatling) {
    // The cluster spins about its own up axis, so it is laid along +Z by its parent.
    GameObject& mount = group(root, "barrelMount", vec3(0, 0.03f, barrelZ));
    mount.transform().setLocalEulerAngles(vec3(90, 0, 0));
    // The mount keeps the 90 degree turn and the cluster starts with none, so code that spins the
    // cluster can overwrite its rotation without tipping the barrels over.
    GameObject& cluster = group(mount, "barrel");
    w.barrel = &cluster;
    for (int i = 0; i < 6; ++i) {
      // Six tubes at 60 degree steps. On a radius of 0.03 neighbours are 0.03 apart and 0.018
      // thick, which leaves gaps that make the spin visible.
      const float a = i * glm::two_pi<float>() / 6;
      part(cluster, "tube", MeshShape::Cylinder, kDarkMetal,
           vec3(std::cos(a) * 0.03f, 0, std::sin(a) * 0.03f), vec3(0.018f, barrelLen / 2, 0.018f));
    }
    part(cluster, "ring", MeshShape::Cylinder, col, vec3(0, barrelLen * 0.3f, 0),
         vec3(0.085f, 0.012f, 0.085f));
    // Hangs from the model and not from the cluster, so the muzzle stays still while the barrels
    // turn.
    GameObject& kou = group(root, "kou", vec3(0, 0.03f, barrelZ + barrelLen / 2 + 0.01f));
    w.muzzle = &kou;
    if (twoMuzzles) w.muzzle2 = &group(root, "kou2", vec3(0, -0.01f, barrelZ + barrelLen / 2));
  } else {
    for (size_t i = 0; i < offsets.size(); ++i) {
      part(root, "barrel", MeshShape::Cylinder, kDarkMetal, vec3(offsets[i], 0.03f, barrelZ),
           vec3(barrelR * 2, barrelLen / 2, barrelR * 2), vec3(90, 0, 0));
      // Set 0.01 beyond the barrel's end, so what appears at the muzzle starts clear of the mesh.
      // Index 0 is the left one when there are two.
      GameObject& kou = group(root, i == 0 ? "kou" : "kou2",
                              vec3(offsets[i], 0.03f, barrelZ + barrelLen / 2 + 0.01f));
      (i == 0 ? w.muzzle : w.muzzle2) = &kou;
    }
  }
  if (kind == 2)  // element weapons carry a glowing orb
    part(root, "orb", MeshShape::Sphere, col, vec3(0, 0.1f, bodyLen * 0.5f), vec3(0.07f), vec3(0),
         vec3(vec3(col) * 0.6f));
  if (kind == 3)  // disrupt weapons end in an emitter dish
    part(root, "dish", MeshShape::Cone, col, vec3(0, 0.03f, barrelZ + barrelLen / 2),
         vec3(0.12f, 0.06f, 0.12f), vec3(-90, 0, 0), vec3(vec3(col) * 0.3f));
  return w;
}

GameObject& buildBoatModel(GameObject& parent) {
  GameObject& root = group(parent, "boatModel");
  const vec4 hull = hex(0x7A4A2E), trim = hex(0xE9D8B0);
  part(root, "hull", MeshShape::Box, hull, vec3(0, 0.2f, 0), vec3(2.2f, 0.8f, 5.0f));
  // A square box turned by 45 degrees makes the pointed bow. Its diagonal, 1.55 * 1.414 = 2.19,
  // nearly matches the hull's width of 2.2, so the sides run on without a step.
  part(root, "bow", MeshShape::Box, hull, vec3(0, 0.2f, 2.6f), vec3(1.55f, 0.8f, 1.55f),
       vec3(0, 45, 0));
  part(root, "rail", MeshShape::Box, trim, vec3(0, 0.63f, 0.3f), vec3(2.3f, 0.1f, 5.4f));
  part(root, "deck", MeshShape::Box, hex(0xB08358), vec3(0, 0.62f, -0.1f), vec3(2.0f, 0.06f, 4.6f));
  part(root, "ramp", MeshShape::Box, hex(0x9A6B45), vec3(0, 0.45f, 3.5f), vec3(1.1f, 0.08f, 1.3f),
       vec3(-20, 0, 0));
  part(root, "mast", MeshShape::Cylinder, hex(0x5A3A24), vec3(0, 2.2f, -0.8f),
       vec3(0.14f, 1.7f, 0.14f));
  part(root, "sail", MeshShape::Box, hex(0xF1E9D6), vec3(0, 2.4f, -0.7f), vec3(2.2f, 2.0f, 0.05f));
  // Reaches forward of the sail's front face, from -0.675 to -0.65, so the stripe shows from ahead
  // and does not share a plane with the cloth.
  part(root, "sailStripe", MeshShape::Box, kRoofRed, vec3(0, 2.4f, -0.67f),
       vec3(2.22f, 0.35f, 0.04f));
  part(root, "pennant", MeshShape::Cone, kRoofRed, vec3(0.2f, 4.0f, -0.8f),
       vec3(0.25f, 0.5f, 0.05f), vec3(0, 0, -90));
  return root;
}

GameObject& buildJidiModel(GameObject& parent) {
  GameObject& root = group(parent, "jidiModel");
  part(root, "platform", MeshShape::Cylinder, kStoneDark, vec3(0, 0.2f, 0), vec3(4.6f, 0.2f, 4.6f));
  for (int i = 0; i < 8; ++i) {
    // Eight walls, 45 degrees apart, shifted by half a step so that the first stands at 22.5
    // degrees.
    const float a = i * glm::two_pi<float>() / 8 + glm::pi<float>() / 8;
    const vec3 p(std::cos(a) * 2.0f, 0.9f, std::sin(a) * 2.0f);
    // Turns the wall's thin side outward. Angles here run from +X towards +Z while yaw runs from
    // +Z towards +X, hence 90 minus the angle.
    part(root, "wall", MeshShape::Box, kStone, p, vec3(1.55f, 1.1f, 0.4f),
         vec3(0, -glm::degrees(a) + 90, 0));
    // About 0.39 radians is half a step, so each post stands at a corner and covers the joint
    // between two walls.
    part(root, "post", MeshShape::Cylinder, hex(0x9C4A3A),
         vec3(std::cos(a - 0.39f) * 2.1f, 1.1f, std::sin(a - 0.39f) * 2.1f),
         vec3(0.4f, 0.75f, 0.4f));
  }
  part(root, "keep", MeshShape::Box, hex(0xD8D0C0), vec3(0, 1.3f, 0), vec3(1.6f, 2.2f, 1.6f));
  part(root, "keepRoof", MeshShape::Cone, kRoofBlue, vec3(0, 2.85f, 0), vec3(2.1f, 0.9f, 2.1f));
  part(root, "core", MeshShape::Sphere, hex(0x7FE8FF), vec3(0, 3.7f, 0), vec3(0.6f), vec3(0),
       vec3(0.3f, 0.7f, 0.8f));
  part(root, "flagPole", MeshShape::Cylinder, kDarkMetal, vec3(0.9f, 3.0f, 0.9f),
       vec3(0.06f, 0.9f, 0.06f));
  part(root, "flag", MeshShape::Box, hex(0x3FA7F5), vec3(1.2f, 3.6f, 0.9f),
       vec3(0.6f, 0.36f, 0.03f));
  return root;
}

GameObject& buildTree(GameObject& parent, int variant) {
  GameObject& root = group(parent, "tree");
  // Three heights in turn, 1.2, 1.55 and 1.9. The trunk's centre and half height are both 0.35 of
  // this, so its foot is always on the ground.
  const float h = 1.2f + 0.35f * static_cast<float>(variant % 3);
  const vec4 leaf = variant % 2 ? hex(0x3F9A4A) : hex(0x58B15A);
  part(root, "trunk", MeshShape::Cylinder, kWoodBrown, vec3(0, h * 0.35f, 0),
       vec3(0.22f, h * 0.35f, 0.22f));
  // Variants 3, 7, 11 and so on; buildProp relies on this rule to ask for a round tree or to avoid
  // one.
  if (variant % 4 == 3) {  // a round tree
    part(root, "crown", MeshShape::Sphere, leaf, vec3(0, h * 0.95f, 0), vec3(1.4f));
  } else {
    part(root, "crown1", MeshShape::Cone, leaf, vec3(0, h * 0.8f, 0), vec3(1.5f, 1.1f, 1.5f));
    part(root, "crown2", MeshShape::Cone, shade(leaf, 1.1f), vec3(0, h * 0.8f + 0.6f, 0),
         vec3(1.1f, 0.9f, 1.1f));
  }
  return root;
}

GameObject& buildRock(GameObject& parent, int variant) {
  GameObject& root = group(parent, "rock");
  // Sizes cycle through 0.6, 0.85 and 1.1. The turns of 37 and 23 degrees per variant keep rocks
  // of the same size from looking alike, which works because the spheres are flattened unevenly.
  const float s = 0.6f + 0.25f * static_cast<float>(variant % 3);
  part(root, "stone", MeshShape::Sphere, hex(variant % 2 ? 0x8F8F8A : 0xA39E92),
       vec3(0, s * 0.25f, 0), vec3(s, s * 0.7f, s * 0.85f), vec3(0, variant * 37.0f, 8));
  part(root, "stone2", MeshShape::Sphere, hex(0x7E7C76), vec3(s * 0.45f, s * 0.12f, s * 0.2f),
       vec3(s * 0.5f, s * 0.4f, s * 0.5f), vec3(0, variant * 23.0f, 0));
  return root;
}

GameObject& buildPathPiece(GameObject& parent, const vec3& a, const vec3& b, float width,
                           const vec4& color) {
  const vec3 d = b - a;
  // Length and yaw ignore height, so a piece always lies flat, at the mean height of its ends. Yaw
  // counts from +Z: a step along +X gives 90 degrees.
  const float len = glm::length(vec3(d.x, 0, d.z));
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  return part(parent, "pathPiece", MeshShape::Box, color, (a + b) * 0.5f + vec3(0, 0.03f, 0),
              vec3(width, 0.06f, len), vec3(0, yaw, 0));
}

GameObject& buildPath(GameObject& parent, const std::vector<vec3>& points, float width,
                      const vec4& color) {
  GameObject& root = group(parent, "path");
  // Written as i + 1 < size because the size is unsigned: with no points, size - 1 would wrap
  // round to a huge number. Fewer than two points give an empty group.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    buildPathPiece(root, points[i], points[i + 1], width, color);
  // Only inner points get a disc, as wide as the path, to fill the wedge left open on the outside
  // of a bend. Three points make two pieces and one joint.
  for (size_t i = 1; i + 1 < points.size(); ++i)
    part(root, "pathJoint", MeshShape::Cylinder, color, points[i] + vec3(0, 0.03f, 0),
         vec3(width, 0.03f, width));
  return root;
}

GameObject& buildGroundPatch(GameObject& parent, float width, float length, const vec4& color,
                             float lift) {
  // The slab is 0.1 thick and centred 0.05 below lift, so lift is the height of its top. It runs
  // from the parent's origin forward along +Z.
  return part(parent, "ground", MeshShape::Box, color, vec3(0, lift - 0.05f, length / 2),
              vec3(width, 0.1f, length));
}

GameObject& buildLavaStream(GameObject& parent, const vec3& a, const vec3& b, float width) {
  const vec3 d = b - a;
  const float len = glm::length(vec3(d.x, 0, d.z));
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  GameObject& root = group(parent, "lava");
  // Wider than the flow and longer by half a width at each end: a width of 2 over 10 units gives a
  // crust of 3.2 by 12. Its top is at 0.045 and the flow's at 0.075, so the flow stays visible.
  part(root, "crust", MeshShape::Box, hex(0x2A201E), (a + b) * 0.5f + vec3(0, 0.02f, 0),
       vec3(width * 1.6f, 0.05f, len + width), vec3(0, yaw, 0));
  part(root, "flow", MeshShape::Box, hex(0xFF7A1F), (a + b) * 0.5f + vec3(0, 0.05f, 0),
       vec3(width, 0.05f, len), vec3(0, yaw, 0), vec3(0.45f, 0.12f, 0.0f), true);
  return root;
}

GameObject& buildProp(GameObject& parent, Prop prop, int variant) {
  // Picks one of five sizes, while the 47 degree turn below repeats only after 360 variants, so
  // props of one size still face different ways.
  const float v = static_cast<float>(variant % 5);
  const float turn = static_cast<float>(variant) * 47.0f;
  switch (prop) {
    case Prop::Pine:
      // Every fourth variant would come out round, so those move on by one: 7 is built as 8.
      return buildTree(parent, variant % 4 == 3 ? variant + 1 : variant);
    case Prop::RoundTree:
      // A fixed variant, so round trees all share one height and leaf colour whatever variant is
      // asked for.
      return buildTree(parent, 3);
    case Prop::Rock:
      return buildRock(parent, variant);
    case Prop::Palm: {
      GameObject& root = group(parent, "palm");
      root.transform().setLocalEulerAngles(vec3(0, turn, 0));
      const float h = 3.2f + 0.4f * v;
      const vec4 bark = hex(0x9C7A52);
      for (int i = 0; i < 4; ++i)  // a trunk that leans as it rises
        part(root, "trunk", MeshShape::Cylinder, i % 2 ? bark : shade(bark, 0.85f),
             vec3(0.12f * i, h * (0.125f + 0.25f * i), 0), vec3(0.3f - 0.03f * i, h * 0.13f, 0.3f),
             vec3(0, 0, -6.0f));
      // Where the fronds and the coconut meet; it follows the trunk's lean and has to move with
      // it.
      const vec3 top(0.5f, h, 0);
      for (int i = 0; i < 6; ++i) {
        const float a = i * 60.0f;
        // Pitched by 18 degrees and then turned, so the outer end of each frond droops.
        part(root, "frond", MeshShape::Box, i % 2 ? hex(0x3F9A4A) : hex(0x58B15A),
             top + vec3(std::sin(glm::radians(a)) * 0.8f, -0.2f, std::cos(glm::radians(a)) * 0.8f),
             vec3(0.35f, 0.06f, 1.8f), vec3(18, a, 0));
      }
      part(root, "coconut", MeshShape::Sphere, hex(0x6B4A32), top + vec3(0, -0.3f, 0.15f),
           vec3(0.28f));
      return root;
    }
    case Prop::Shell: {
      GameObject& root = group(parent, "shell");
      root.transform().setLocalEulerAngles(vec3(0, turn, 0));
      const vec4 c = variant % 2 ? hex(0xF4B6C2) : hex(0xF7E8D8);
      part(root, "shell", MeshShape::Cone, c, vec3(0, 0.25f, 0), vec3(0.9f, 0.5f, 0.7f),
           vec3(-70, 0, 0));
      part(root, "lip", MeshShape::Sphere, shade(c, 0.9f), vec3(0, 0.15f, 0.2f),
           vec3(0.7f, 0.25f, 0.35f));
      return root;
    }
    case Prop::Log: {
      GameObject& root = group(parent, "log");
      root.transform().setLocalEulerAngles(vec3(0, turn, 0));
      const vec4 c = hex(0xA89C8A);
      // Rolled by 88 degrees, the cylinder lies almost flat. Its length runs from 2.8 to 5.2,
      // since the y scale is half of it.
      part(root, "log", MeshShape::Cylinder, c, vec3(0, 0.3f, 0),
           vec3(0.55f, 1.4f + 0.3f * v, 0.55f), vec3(0, 0, 88));
      part(root, "branch", MeshShape::Cylinder, shade(c, 0.85f), vec3(0.4f, 0.5f, 0.3f),
           vec3(0.2f, 0.5f, 0.2f), vec3(40, 0, 60));
      return root;
    }
    case Prop::Coral: {
      GameObject& root = group(parent, "coral");
      root.transform().setLocalEulerAngles(vec3(0, turn, 0));
      const uint32_t tones[] = {0xFF7F6E, 0xFF9FC0, 0xFFB347, 0xB58CFF};
      // The remainder keeps the index within the four tones; the variant must not be negative, as
      // the remainder would then be negative too.
      const vec4 c = hex(tones[variant % 4]);
      for (int i = 0; i < 4; ++i)
        part(root, "branch", MeshShape::Cylinder, c,
             vec3(0.25f * (i - 1.5f), 0.5f + 0.1f * (i % 2), 0.1f * (i % 3)),
             vec3(0.18f, 0.5f + 0.12f * i, 0.18f), vec3(0, 0, (i - 1.5f) * 18.0f));
      part(root, "base", MeshShape::Sphere, shade(c, 0.8f), vec3(0, 0.15f, 0),
           vec3(1.0f, 0.4f, 0.8f));
      return root;
    }
    case Prop::Pool: {
      GameObject& root = group(parent, "pool");
      const float r = 1.6f + 0.5f * v;
      part(root, "rim", MeshShape::Cylinder, hex(0x9E9684), vec3(0, 0.02f, 0),
           vec3(r * 1.25f, 0.02f, r));
      // Smaller than the rim and 0.02 higher at its top, so the rim shows as a band around the
      // water.
      part(root, "water", MeshShape::Cylinder, hex(0x4FC3D9), vec3(0, 0.04f, 0),
           vec3(r * 1.05f, 0.02f, r * 0.8f), vec3(0), vec3(0.05f, 0.12f, 0.15f));
      return root;
    }
    case Prop::Lighthouse: {
      GameObject& root = group(parent, "lighthouse");
      part(root, "foot", MeshShape::Cylinder, hex(0x8E877B), vec3(0, 0.3f, 0),
           vec3(3.2f, 0.3f, 3.2f));
      // Each band is 1.6 high and placed 1.6 above the last, so they stack without gaps, from 0.4
      // to 8.4. The width shrinks from 2.0 to 1.4, and pale bands come first and last.
      for (int i = 0; i < 5; ++i)
        part(root, "band", MeshShape::Cylinder, i % 2 ? hex(0xD8483A) : hex(0xF4F1EA),
             vec3(0, 1.2f + 1.6f * i, 0), vec3(2.0f - 0.15f * i, 0.8f, 2.0f - 0.15f * i));
      part(root, "lamp", MeshShape::Cylinder, hex(0xFFF2A8), vec3(0, 9.6f, 0),
           vec3(1.2f, 0.5f, 1.2f), vec3(0), vec3(0.9f, 0.8f, 0.4f));
      part(root, "cap", MeshShape::Cone, hex(0x3A3F4A), vec3(0, 10.7f, 0), vec3(1.7f, 1.2f, 1.7f));
      return root;
    }
    case Prop::Mangrove: {
      GameObject& root = group(parent, "mangrove");
      root.transform().setLocalEulerAngles(vec3(0, turn, 0));
      const vec4 bark = hex(0x5A4632);
      for (int i = 0; i < 4; ++i)  // stilt roots arching into the mud
        part(root, "root", MeshShape::Cylinder, bark,
             vec3(std::sin(i * 1.57f) * 0.45f, 0.5f, std::cos(i * 1.57f) * 0.45f),
             vec3(0.1f, 0.55f, 0.1f),
             vec3(std::cos(i * 1.57f) * -30.0f, 0, std::sin(i * 1.57f) * 30.0f));
      part(root, "trunk", MeshShape::Cylinder, bark, vec3(0, 1.6f, 0), vec3(0.3f, 0.8f, 0.3f));
      part(root, "crown", MeshShape::Sphere, hex(0x2F5E2E), vec3(0, 2.8f, 0),
           vec3(2.4f, 1.3f, 2.2f));
      part(root, "crown2", MeshShape::Sphere, hex(0x3B7236), vec3(0.6f, 3.1f, 0.3f),
           vec3(1.4f, 0.9f, 1.3f));
      return root;
    }
    case Prop::Fern: {
      GameObject& root = group(parent, "fern");
      root.transform().setLocalEulerAngles(vec3(0, turn, 0));
      // Steps of 1.26 radians are about 72 degrees, which spreads five leaves evenly; the negative
      // pitch lifts their outer ends.
      for (int i = 0; i < 5; ++i)
        part(root, "leaf", MeshShape::Box, i % 2 ? hex(0x3E7A3A) : hex(0x4F8F44),
             vec3(std::sin(i * 1.26f) * 0.35f, 0.3f, std::cos(i * 1.26f) * 0.35f),
             vec3(0.18f, 0.04f, 0.9f), vec3(-35, glm::degrees(i * 1.26f), 0));
      return root;
    }
    case Prop::BentTree: {
      GameObject& root = group(parent, "bentTree");
      // All lean the same way: the wind off the sea.
      part(root, "trunk", MeshShape::Cylinder, hex(0x7A5A3C), vec3(0.3f, 0.9f, 0),
           vec3(0.22f, 0.9f, 0.22f), vec3(0, 0, -20));
      part(root, "crown", MeshShape::Cone, hex(0x6E9A4A), vec3(0.9f, 2.0f, 0),
           vec3(1.3f, 1.6f, 1.0f), vec3(0, 0, -55));
      return root;
    }
    case Prop::PierPost: {
      GameObject& root = group(parent, "pierPost");
      // Heights run from 1.0 to 2.6, and the plank is placed from the same value, so it stays at
      // the post's top.
      const float h = 1.0f + 0.4f * v;
      part(root, "post", MeshShape::Cylinder, hex(0x6B5440), vec3(0, h / 2, 0),
           vec3(0.4f, h / 2, 0.4f), vec3(variant % 3 * 6.0f, 0, 0));
      part(root, "plank", MeshShape::Box, hex(0x8A6E52), vec3(0.6f, h + 0.05f, 0),
           vec3(1.8f, 0.12f, 0.5f), vec3(0, turn, variant % 2 ? 12.0f : -8.0f));
      return root;
    }
    case Prop::Crate: {
      GameObject& root = group(parent, "crate");
      root.transform().setLocalEulerAngles(vec3(0, turn, 0));
      part(root, "box", MeshShape::Box, hex(0xB0844E), vec3(0, 0.45f, 0), vec3(0.9f));
      part(root, "band", MeshShape::Box, hex(0x6B4A32), vec3(0, 0.45f, 0),
           vec3(0.92f, 0.12f, 0.92f));
      // Odd variants carry a second box. It is 0.6 high and centred at 1.2, so its bottom rests at
      // 0.9, exactly on the lower one.
      if (variant % 2)
        part(root, "box2", MeshShape::Box, hex(0xA0784A), vec3(0.2f, 1.2f, 0.1f), vec3(0.6f),
             vec3(0, 25, 0));
      return root;
    }
    case Prop::LavaPool: {
      GameObject& root = group(parent, "lavaPool");
      const float r = 1.4f + 0.4f * v;
      part(root, "crust", MeshShape::Cylinder, hex(0x2A201E), vec3(0, 0.05f, 0),
           vec3(r * 1.4f, 0.05f, r * 1.2f));
      part(root, "lava", MeshShape::Cylinder, hex(0xFF7A1F), vec3(0, 0.08f, 0),
           vec3(r, 0.04f, r * 0.8f), vec3(0), vec3(0.45f, 0.12f, 0.0f), true);
      return root;
    }
    case Prop::LavaRock: {
      GameObject& root = group(parent, "lavaRock");
      root.transform().setLocalEulerAngles(vec3(0, turn, 0));
      // Everything is measured in this size, 0.8 to 2.0, and the spire's centre is at half its
      // height, so its base stays on the ground.
      const float s = 0.8f + 0.3f * v;
      part(root, "spire", MeshShape::Cone, hex(0x2E2624), vec3(0, s * 0.8f, 0),
           vec3(s, s * 1.6f, s * 0.9f));
      part(root, "spire2", MeshShape::Cone, hex(0x3A302C), vec3(s * 0.5f, s * 0.45f, 0.2f),
           vec3(s * 0.6f, s * 0.9f, s * 0.6f), vec3(0, 0, -15));
      part(root, "crack", MeshShape::Box, hex(0xFF8A2A), vec3(0, s * 0.5f, s * 0.42f),
           vec3(0.08f, s * 0.7f, 0.04f), vec3(0, 0, 12), vec3(1.0f, 0.45f, 0.1f), true);
      return root;
    }
    case Prop::Volcano: {
      GameObject& root = group(parent, "volcano");
      part(root, "cone", MeshShape::Cone, hex(0x3E3230), vec3(0, 9, 0), vec3(34, 18, 34));
      // At its base, 10 up, this cone's radius is 8 and the mountain's there about 7.6, so it
      // covers the peak like a cap. Both end at 18.
      part(root, "ash", MeshShape::Cone, hex(0x5A4A44), vec3(0, 14, 0), vec3(16, 8, 16));
      part(root, "glow", MeshShape::Cylinder, hex(0xFF6A1F), vec3(0, 17.2f, 0), vec3(5, 0.3f, 5),
           vec3(0), vec3(1.0f, 0.4f, 0.05f), true);
      // Three puffs that rise, drift sideways and grow: centres at 20, 23.5 and 27, with sizes of
      // 5, 6.5 and 8.
      for (int i = 0; i < 3; ++i)
        part(root, "smoke", MeshShape::Sphere, hex(0x8A817C),
             vec3(1.5f * i, 20.0f + 3.5f * i, -1.0f * i), vec3(5.0f + 1.5f * i));
      return root;
    }
    case Prop::Reed: {
      GameObject& root = group(parent, "reeds");
      for (int i = 0; i < 5; ++i)
        part(root, "reed", MeshShape::Cylinder, i % 2 ? hex(0x8FA35A) : hex(0x6F8A45),
             vec3(0.2f * (i - 2), 0.6f + 0.1f * (i % 2), 0.15f * (i % 3)), vec3(0.06f, 0.6f, 0.06f),
             vec3(0, 0, (i - 2) * 6.0f));
      return root;
    }
  }
  // Reached only by a value outside the cases above; an empty group keeps the returned reference
  // valid.
  return group(parent, "prop");
}

GameObject& buildIsland(GameObject& parent, float radius) {
  GameObject& root = group(parent, "island");
  // Each layer's top sits a little lower than the one inside it, so no two tops share a depth.
  // Innermost first: drawn in this order, each layer hides most of the next one's pixels.
  part(root, "grass", MeshShape::Cylinder, hex(0x62A850), vec3(0, -0.25f, 0),
       vec3(radius * 2, 0.25f, radius * 2));
  // Reaches 5 units past the grass and the shallows 13, whatever the radius: 20 gives widths of
  // 40, 50 and 66. The tops are at 0, -0.1, -0.33 and -0.35.
  part(root, "beach", MeshShape::Cylinder, hex(0xE3CF98), vec3(0, -0.5f, 0),
       vec3(radius * 2 + 10, 0.4f, radius * 2 + 10));
  part(root, "shallows", MeshShape::Cylinder, hex(0x3DB3B5), vec3(0, -0.34f, 0),
       vec3(radius * 2 + 26, 0.01f, radius * 2 + 26));
  part(root, "sea", MeshShape::Plane, hex(0x1E8C9A), vec3(0, -0.35f, 0), vec3(2000, 1, 2000));
  return root;
}

// Builds the whole city at once, without asking for a level. Pieces that are handled separately
// later come back as pointers; the walls, keep, gate and corner towers do not.
CityParts buildMainCity(GameObject& parent) {
  CityParts c;
  GameObject& root = group(parent, "mainCity");
  c.root = &root;
  // The castle: walls and corner towers always stand; the level adds the rest.
  part(root, "courtyard", MeshShape::Cylinder, hex(0xCFC6B4), vec3(0, 0.05f, 0),
       vec3(15, 0.05f, 15));
  for (int i = 0; i < 4; ++i) {
    // Quarter turns starting at +Z. Sine and cosine give the wall's outward direction, and the
    // merlons below use the vector at right angles to it to move along the wall.
    const float a = i * glm::half_pi<float>();
    part(root, "wall", MeshShape::Box, kStone, vec3(std::sin(a) * 5, 1.2f, std::cos(a) * 5),
         vec3(10, 2.4f, 0.7f), vec3(0, glm::degrees(a), 0));
    // Five per wall at 2 unit steps, ending at 4 so as to stay clear of the corner towers at 5.
    for (int b = -4; b <= 4; b += 2)
      part(root, "merlon", MeshShape::Box, kStone,
           vec3(std::sin(a) * 5 + std::cos(a) * b, 2.6f, std::cos(a) * 5 - std::sin(a) * b),
           vec3(0.6f, 0.5f, 0.75f), vec3(0, glm::degrees(a), 0));
  }
  // The front wall's face is at 5.35 and the gate reaches 5.43, so it stands out instead of being
  // hidden in the stone.
  part(root, "gate", MeshShape::Box, hex(0x6B4A32), vec3(0, 0.9f, 5.38f), vec3(2, 1.8f, 0.1f));
  // The order carries meaning: the first two, at the back, get the roofs and the last two, on the
  // gate side, get the flags.
  const vec3 corners[4] = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
  for (auto& k : corners)
    part(root, "cornerTower", MeshShape::Cylinder, kStoneDark, k + vec3(0, 1.8f, 0),
         vec3(1.8f, 1.8f, 1.8f));
  part(root, "keep", MeshShape::Box, hex(0xE3DACB), vec3(0, 2.2f, 0), vec3(5, 4.4f, 5));
  // One slab per quarter of the keep, with i % 2 choosing the side in x and i / 2 the one in z.
  // Each is 0.01 higher than the last, so the tops are not in one plane.
  for (int i = 0; i < 4; ++i) {
    GameObject& ceil =
        part(root, ("mainCity_天花板" + std::to_string(i + 1)).c_str(), MeshShape::Box,
             hex(0xD2C6B0), vec3((i % 2 ? 1.3f : -1.3f), 4.7f + 0.01f * i, (i / 2 ? 1.3f : -1.3f)),
             vec3(2.6f, 0.6f, 2.6f));
    // A child of the scaled slab, so its numbers are fractions of it: 0.51 * 2.6 = 1.326, just
    // past the face at 1.3, and the width is 0.3 * 2.6 = 0.78.
    part(ceil, "window", MeshShape::Box, hex(0x3A4660), vec3(0, 0, 0.51f), vec3(0.3f, 0.5f, 0.02f));
    c.ceilings[static_cast<size_t>(i)] = &ceil;
  }
  for (int i = 0; i < 2; ++i) {
    const vec3 at = i == 0 ? corners[0] : corners[1];
    GameObject& roof =
        part(root, ("mainCity_屋顶" + std::to_string(i + 1)).c_str(), MeshShape::Cone, kRoofRed,
             at + vec3(0, 4.3f, 0), vec3(2.5f, 1.6f, 2.5f));
    c.roofs[static_cast<size_t>(i)] = &roof;
  }
  for (int i = 0; i < 2; ++i) {
    const vec3 at = i == 0 ? corners[2] : corners[3];
    GameObject& flag = group(root, "mainCity_旗帜" + std::to_string(i + 1), at + vec3(0, 3.6f, 0));
    part(flag, "pole", MeshShape::Cylinder, kDarkMetal, vec3(0, 1.0f, 0), vec3(0.08f, 1.0f, 0.08f));
    part(flag, "cloth", MeshShape::Box, i == 0 ? hex(0x3FA7F5) : hex(0xFFC83D),
         vec3(0.45f, 1.6f, 0), vec3(0.8f, 0.5f, 0.04f));
    c.flags[static_cast<size_t>(i)] = &flag;
  }
  // Starts at 5.0, the top of the lowest ceiling slab, so it stands on the keep once that is
  // roofed.
  GameObject& spire = group(root, "mainCity_塔", vec3(0, 5.0f, 0));
  part(spire, "base", MeshShape::Cylinder, hex(0xEDE5D6), vec3(0, 1.2f, 0), vec3(1.6f, 1.2f, 1.6f));
  part(spire, "roof", MeshShape::Cone, kRoofBlue, vec3(0, 3.4f, 0), vec3(2.2f, 2.2f, 2.2f));
  part(spire, "orb", MeshShape::Sphere, kGold, vec3(0, 4.7f, 0), vec3(0.5f), vec3(0),
       vec3(0.3f, 0.2f, 0));
  c.spire = &spire;

  // Six towers on a ring around the castle, each in its own colour and shape.
  struct TowerLook {
    const char* name;
    uint32_t roof;
    float height;
    MeshShape body;
  };
  // The row number is both the place on the ring and the slot in the returned towers, so
  // reordering the table changes both.
  const TowerLook towers[6] = {{"ta_商店", 0xFF6A3D, 4.2f, MeshShape::Box},
                               {"ta_成就", 0xFFC83D, 5.0f, MeshShape::Cylinder},
                               {"ta_礼物", 0xE86FB0, 3.6f, MeshShape::Box},
                               {"ta_攻击", 0xC9CED6, 4.6f, MeshShape::Cylinder},
                               {"ta_饲养", 0x5DBB63, 3.8f, MeshShape::Box},
                               {"ta_种植", 0x3FA7F5, 4.0f, MeshShape::Cylinder}};
  for (int i = 0; i < 6; ++i) {
    // Starting at 30 degrees in steps of 60 leaves +Z free, so no tower stands in front of the
    // gate. The first is at about (6.25, 10.83).
    const float a = glm::radians(30.0f + 60.0f * static_cast<float>(i));
    const vec3 at(std::sin(a) * 12.5f, 0, std::cos(a) * 12.5f);
    const TowerLook& t = towers[i];
    GameObject& tower = group(root, t.name, at);
    // The angle alone would face the tower away from the castle; the extra 180 degrees turns its
    // +Z side, where the door is, to the middle.
    tower.transform().setLocalEulerAngles(vec3(0, glm::degrees(a) + 180, 0));
    part(tower, "foot", MeshShape::Cylinder, kStoneDark, vec3(0, 0.2f, 0), vec3(3.2f, 0.2f, 3.2f));
    // A box takes the full height and a cylinder half of it, so both kinds reach from the ground
    // to t.height, where the roof begins.
    part(tower, "body", t.body, hex(0xEEE6D8), vec3(0, t.height / 2, 0),
         t.body == MeshShape::Box ? vec3(2.2f, t.height, 2.2f) : vec3(2.2f, t.height / 2, 2.2f));
    part(tower, "door", MeshShape::Box, hex(0x6B4A32), vec3(0, 0.6f, 1.12f),
         vec3(0.7f, 1.2f, 0.06f));
    part(tower, "band", MeshShape::Cylinder, hex(t.roof), vec3(0, t.height * 0.7f, 0),
         vec3(2.4f, 0.12f, 2.4f));
    part(tower, "roof", MeshShape::Cone, hex(t.roof), vec3(0, t.height + 0.8f, 0),
         vec3(3.0f, 1.6f, 3.0f));
    // The marker hovers above the roof; its owner raises and lowers it.
    GameObject& select = group(tower, "select", vec3(0, t.height + 2.6f, 0));
    // Turned by 180 degrees to point down at the tower. The turn is on the arrow and not on the
    // marker's group, so the group can be moved along plain axes.
    part(select, "arrow", MeshShape::Cone, kGold, vec3(0), vec3(0.7f, 0.8f, 0.7f), vec3(180, 0, 0),
         vec3(0.45f, 0.35f, 0.05f));
    c.towers[static_cast<size_t>(i)] = &tower;
  }
  return c;
}

}  // namespace qb::game::models
