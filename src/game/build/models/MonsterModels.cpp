// The monsters: one outline per species, built around a body, a head and two eyes.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string>

#include "game/build/models/ModelParts.h"
#include "game/build/models/Models.h"

namespace qb::game::models {
using namespace detail;

namespace {

// Builds one monster in size units (u = 1 for a monster of size 1, about 1.3 tall).
struct MonsterKit {
  GameObject& root;
  vec4 skin;
  float u;

  // Positions and scales are multiplied by u here, so the builders can write their numbers for a
  // monster of size 1; angles and glow pass through unscaled. With u = 2, a part at y 0.5 and 0.3
  // wide lands at y 1.0 and is 0.6 wide, before the root's own scale is applied.
  GameObject& p(const char* name, MeshShape shape, vec4 c, vec3 pos, vec3 scale,
                vec3 euler = vec3(0), vec3 glow = vec3(0)) {
    return part(root, name, shape, c, pos * u, scale * u, euler, glow);
  }
  // Two eyes looking forward (+Z) from a face at `at`, `apart` from the middle.
  void eyes(vec3 at, float apart, float size) {
    // s = -1 gives the L parts, on the -X side. The pupil's centre moves forward by 0.38 of the
    // eye's size and its radius is 0.25 of it, so it reaches 0.63 where the white ends at 0.5. A
    // shift below 0.25 would hide the pupil inside the eye.
    for (int s : {-1, 1}) {
      const vec3 eye = at + vec3(s * apart, 0, 0);
      p(s < 0 ? "eyeL" : "eyeR", MeshShape::Sphere, kWhite, eye, vec3(size));
      p(s < 0 ? "pupilL" : "pupilR", MeshShape::Sphere, kBlack, eye + vec3(0, 0, size * 0.38f),
        vec3(size * 0.5f));
    }
  }
  // `n` legs per side along a body, splayed out and down.
  void legs(int n, float halfWidth, float y, float z0, float z1, float len, vec4 c) {
    for (int s : {-1, 1})
      for (int i = 0; i < n; ++i) {
        // Spaces the legs evenly from z0 to z1, both ends included: the crab's 3 legs from 0.2 to
        // -0.3 stand at 0.2, -0.05 and -0.3. A single leg takes z0, which also avoids dividing by
        // n - 1 = 0.
        const float z = n == 1 ? z0 : z0 + (z1 - z0) * static_cast<float>(i) / (n - 1);
        // The 60 degree turn, mirrored by s, swings the lower end outward. The centre lies 0.35 of
        // len beyond halfWidth and half the leg reaches about 0.43 of len sideways, so the upper
        // end stays just inside halfWidth and no gap shows at the body.
        p("leg", MeshShape::Capsule, c, vec3(s * (halfWidth + len * 0.35f), y, z),
          vec3(0.09f, len * 0.5f, 0.09f), vec3(0, 0, s * 60.0f));
      }
  }
  // `size` grows the cones but not their distance from the middle, which stays 0.22. The turn is
  // mirrored by s so that both tips lean outward.
  void horns(vec3 at, float size) {
    for (int s : {-1, 1})
      p(s < 0 ? "hornL" : "hornR", MeshShape::Cone, hex(0xF2E6C8), at + vec3(s * 0.22f, 0, 0),
        vec3(0.14f, 0.42f, 0.14f) * size, vec3(0, 0, -s * 30.0f));
  }
  // Here `size` scales the offsets as well as the parts, so the crown keeps its proportions. Five
  // tips stand 72 degrees apart on a circle of radius 0.17, inside the band's 0.21, and start low
  // enough to overlap the band.
  void crown(vec3 at, float size) {
    p("crown", MeshShape::Cylinder, kGold, at, vec3(0.42f, 0.05f, 0.42f) * size, vec3(0),
      vec3(0.25f, 0.18f, 0));
    for (int i = 0; i < 5; ++i) {
      const float a = static_cast<float>(i) * glm::two_pi<float>() / 5;
      p("crownTip", MeshShape::Cone, kGold,
        at + vec3(std::cos(a) * 0.17f, 0.1f, std::sin(a) * 0.17f) * size,
        vec3(0.09f, 0.18f, 0.09f) * size, vec3(0), vec3(0.25f, 0.18f, 0));
    }
    // At z 0.2 the gem sits on the band's front edge, the side the monster faces.
    p("crownGem", MeshShape::Sphere, hex(0xE8425A), at + vec3(0, 0.05f, 0.2f) * size,
      vec3(0.08f) * size, vec3(0), vec3(0.3f, 0.05f, 0.1f));
  }
};

// The one builder that reads bodyRadius and bodyHeight. It divides the look's sizes by u because
// p() multiplies by u again, so the body comes out at the sizes asked for, whatever the head size.
void buildGeneric(MonsterKit& k, MonsterParts& out, const MonsterLook& look) {
  // A capsule cannot be shorter than its own diameter, so len is at least 2 * r: radius 0.5 with
  // height 0.6 at u = 1 gives a length of 1.0. The mesh is 2 units long at scale 1, hence len / 2
  // as the body's Y scale.
  const float r = look.bodyRadius / k.u, len = std::max(look.bodyHeight / k.u, 2 * r);
  // The head's centre is 0.35 of its diameter above the body, less than its radius of 0.5, so it
  // sinks in by 0.15 of its size and no neck gap appears. With the default look headY is 0.9 +
  // 0.1925 = 1.0925.
  const float hs = look.headSize / k.u, headY = len + hs * 0.35f;
  out.body =
      &k.p("body", MeshShape::Capsule, k.skin, vec3(0, len / 2, 0), vec3(2 * r, len / 2, 2 * r));
  // A foot is r * 0.5 high and centred at r * 0.25, so its sole rests on y = 0 for any radius.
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
    // The stalks and the eyes further down share x 0.16 and z 0.3, and the eyes' height of 1.18 is
    // about where the stalks end (0.95 + 0.22). Move them together, or the eyes come off.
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
  k.eyes(vec3(0, 1.18f, 0.3f), 0.16f, 0.18f);
  k.legs(3, 0.45f, 0.28f, 0.2f, -0.3f, 0.55f, dark);
}

// A wobbly drop: a round bottom with a pointed top and a glossy shine.
void buildSlime(MonsterKit& k, MonsterParts& out) {
  const vec4 goo = shade(k.skin, 1.05f);
  out.body = &k.p("body", MeshShape::Sphere, goo, vec3(0, 0.58f, 0), vec3(1.35f, 1.15f, 1.3f));
  // The cone spans y 1.07 to 1.69 while the ball's top is at 1.155, so its base is hidden in the
  // ball. With the same colour on both, the two shapes read as one drop.
  out.head = &k.p("head", MeshShape::Cone, goo, vec3(0, 1.38f, -0.05f), vec3(0.72f, 0.62f, 0.72f));
  k.p("shine", MeshShape::Sphere, hex(0xFFFFFF), vec3(-0.32f, 0.95f, 0.42f),
      vec3(0.18f, 0.26f, 0.1f));
  k.eyes(vec3(0, 0.82f, 0.58f), 0.21f, 0.27f);
  // The ball's surface is at about z 0.644 at this height and the mouth reaches 0.66, so only a
  // thin front of the box shows. Making the body deeper would swallow it.
  k.p("mouth", MeshShape::Box, kBlack, vec3(0, 0.5f, 0.64f), vec3(0.26f, 0.05f, 0.04f));
}

// A ball covered in spikes, floating above the path with small fins and a tail.
void buildPuffer(MonsterKit& k, MonsterParts& out) {
  const vec4 spike = hex(0xF1E4C0);
  // A radius of 0.575 around y 0.85 leaves the lowest point of the ball at about 0.28, which is
  // what makes it float.
  out.body = &k.p("body", MeshShape::Sphere, k.skin, vec3(0, 0.85f, 0), vec3(1.15f));
  out.head = &k.p("head", MeshShape::Sphere, shade(k.skin, 1.2f), vec3(0, 0.7f, 0.22f),
                  vec3(0.9f, 0.7f, 0.8f));
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * glm::two_pi<float>() / 12;
    // The spikes alternate between two rings, the even ones pointing 25 degrees down and the odd
    // ones 35 degrees up, with 30 degrees of turn from one to the next.
    const float tilt = i % 2 ? 35.0f : -25.0f;
    const vec3 dir(std::sin(a), std::sin(glm::radians(tilt)), std::cos(a));
    // The horizontal part of dir already has length 1, so adding a height makes it longer (about
    // 1.15 for the upper ring). Normalizing keeps every spike's centre 0.6 from the ball's centre,
    // with its inner end below the surface.
    const vec3 at = vec3(0, 0.85f, 0) + glm::normalize(dir) * 0.6f;
    // An unturned cone points up, so 90 - tilt lays it over towards the horizontal, 55 degrees for
    // the upper ring, and a turns it to face away from the ball.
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
  // The 90 degree turn lays the capsule along Z, so its Y scale becomes the length (1.5 in all)
  // and its Z scale the height. At 0.4 high and centred on y 0.2, the foot rests on the ground.
  out.body = &k.p("body", MeshShape::Capsule, foot, vec3(0, 0.2f, 0.05f), vec3(0.6f, 0.75f, 0.4f),
                  vec3(90, 0, 0));
  k.p("shell", MeshShape::Sphere, shellA, vec3(0, 0.8f, -0.2f), vec3(0.7f, 1.1f, 1.1f));
  // The whorls are thin discs on the shell's sides. On +X the smaller one sits slightly further
  // out, reaching x 0.43 against 0.41, so that it shows on top of the larger.
  k.p("whorl", MeshShape::Sphere, shellB, vec3(0.36f, 0.85f, -0.2f), vec3(0.1f, 0.75f, 0.75f));
  k.p("whorl", MeshShape::Sphere, shellA, vec3(0.4f, 0.9f, -0.15f), vec3(0.06f, 0.4f, 0.4f));
  k.p("whorl", MeshShape::Sphere, shellB, vec3(-0.36f, 0.85f, -0.2f), vec3(0.1f, 0.75f, 0.75f));
  out.head = &k.p("head", MeshShape::Sphere, foot, vec3(0, 0.42f, 0.68f), vec3(0.42f));
  for (int s : {-1, 1})
    k.p("stalk", MeshShape::Cylinder, foot, vec3(s * 0.12f, 0.78f, 0.74f),
        vec3(0.06f, 0.22f, 0.06f), vec3(0, 0, -s * 15.0f));
  // The stalks lean out by 15 degrees, which carries their tips from x 0.12 to about 0.18. That is
  // why the eyes stand further apart than the stalks' centres.
  k.eyes(vec3(0, 1.02f, 0.76f), 0.18f, 0.16f);
}

// A tall carved mask on two short legs, with a crest of leaves.
void buildImp(MonsterKit& k, MonsterParts& out) {
  const vec4 wood = hex(0x9A6A3E), dark = hex(0x5A3A22);
  for (int s : {-1, 1})
    k.p("leg", MeshShape::Capsule, dark, vec3(s * 0.16f, 0.2f, 0), vec3(0.14f, 0.2f, 0.14f));
  out.body = &k.p("body", MeshShape::Capsule, k.skin, vec3(0, 0.52f, 0), vec3(0.5f, 0.24f, 0.4f));
  out.head = &k.p("head", MeshShape::Box, wood, vec3(0, 1.05f, 0.05f), vec3(0.62f, 0.78f, 0.3f));
  // The mask's front face is at z 0.2. The brow, teeth and eyes are placed to stand out from that
  // plane, so they have to move with the head if its depth or position changes.
  k.p("brow", MeshShape::Box, dark, vec3(0, 1.24f, 0.22f), vec3(0.66f, 0.08f, 0.06f));
  k.p("teeth", MeshShape::Box, kWhite, vec3(0, 0.82f, 0.22f), vec3(0.4f, 0.1f, 0.04f));
  k.eyes(vec3(0, 1.1f, 0.2f), 0.14f, 0.16f);
  // A fan of five: the middle leaf is 0.36 high and upright, the outermost are 0.24 high and lean
  // 36 degrees to their own side.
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
    // Odd tufts form an outer ring at 0.38, even ones a slightly higher inner ring at 0.2, which
    // rounds off the top.
    const float r = i % 2 ? 0.38f : 0.2f;
    // The tilt follows the same angle as the position, so each tuft leans away from the middle: at
    // a = 0 it stands in front and tips 25 degrees towards +Z. Tufts 0, 3 and 6 take the dark
    // shade.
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
  // Turned to lie along Z: the Y scale of 0.7 gives a length of 1.4 and the Z scale of 0.62
  // becomes the height.
  out.body = &k.p("body", MeshShape::Capsule, k.skin, vec3(0, 0.55f, 0), vec3(0.7f, 0.7f, 0.62f),
                  vec3(90, 0, 0));
  k.p("tail", MeshShape::Cone, k.skin, vec3(0, 0.62f, -1.05f), vec3(0.34f, 0.9f, 0.26f),
      vec3(-65, 0, 0));
  // The head reared up, so the newt reads from the front and not only from the side.
  out.head =
      &k.p("head", MeshShape::Sphere, belly, vec3(0, 0.95f, 0.72f), vec3(0.62f, 0.52f, 0.62f));
  k.legs(2, 0.3f, 0.25f, 0.35f, -0.35f, 0.5f, dark);
  // Each spark is 0.3 further back, 0.06 lower and 0.05 shorter than the one before, so the row
  // tapers towards the tail.
  for (int i = 0; i < 4; ++i)
    k.p("spark", MeshShape::Cone, hex(0xFFC83D), vec3(0, 0.98f - 0.06f * i, 0.35f - 0.3f * i),
        vec3(0.16f, 0.4f - 0.05f * i, 0.12f), vec3(0), vec3(0.9f, 0.45f, 0.05f));
  k.p("crest", MeshShape::Cone, hex(0xFFC83D), vec3(0, 1.32f, 0.66f), vec3(0.18f, 0.34f, 0.14f),
      vec3(0), vec3(0.9f, 0.45f, 0.05f));
  k.eyes(vec3(0, 1.05f, 0.98f), 0.18f, 0.19f);
}

// A domed shell carrying a boulder, stubby legs and a head poking out.
void buildTurtle(MonsterKit& k, MonsterParts& out) {
  // Head and legs keep a fixed green, so only the shell and its rim show the element.
  const vec4 skinC = hex(0x9DB36A), shell = shade(k.skin, 0.85f);
  k.legs(2, 0.4f, 0.18f, 0.38f, -0.38f, 0.3f, skinC);
  out.body = &k.p("body", MeshShape::Sphere, shell, vec3(0, 0.45f, 0), vec3(1.2f, 0.7f, 1.35f));
  k.p("rim", MeshShape::Cylinder, shade(k.skin, 0.6f), vec3(0, 0.3f, 0), vec3(1.25f, 0.06f, 1.4f));
  // The shell's top is at y 0.8 and the boulder's underside at about 0.68, so the boulder is
  // bedded in the shell and does not balance on a point.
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
  // The strip reaches y 0.93 over a shell whose top is at 0.9, so it stands just proud of the
  // surface in the middle.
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
  // Here the ball below, with the face, is the "head" and the cone above it is the "body", so the
  // body handle is the higher of the two.
  out.head = &k.p("head", MeshShape::Sphere, shade(k.skin, 1.1f), vec3(0, 0.65f, 0),
                  vec3(0.8f, 0.7f, 0.8f));
  out.body = &k.p("body", MeshShape::Cone, k.skin, vec3(0, 1.35f, -0.05f), vec3(0.78f, 1.0f, 0.7f));
  for (int s : {-1, 1})
    k.p("fin", MeshShape::Cone, dark, vec3(s * 0.38f, 1.55f, -0.05f), vec3(0.3f, 0.36f, 0.08f),
        vec3(0, 0, -s * 60.0f));
  for (int i = 0; i < tentacles; ++i) {
    // The half step leaves a gap straight ahead under the face: six tentacles start at 30 degrees,
    // eight at 22.5, and both sets are symmetric from left to right.
    const float a = (static_cast<float>(i) + 0.5f) * glm::two_pi<float>() / tentacles;
    // The tilt leans the upper ends outward, so the lower ends turn in beneath the body.
    k.p("tentacle", MeshShape::Capsule, dark, vec3(std::sin(a) * 0.36f, 0.22f, std::cos(a) * 0.36f),
        vec3(0.12f, 0.26f, 0.12f), vec3(std::cos(a) * 40, 0, -std::sin(a) * 40));
  }
  k.eyes(vec3(0, 0.72f, 0.36f), 0.2f, 0.22f);
}

// A hulking heap of dark rock with glowing cracks, heavy arms and horns.
void buildGolem(MonsterKit& k, MonsterParts& out) {
  const vec4 rock = hex(0x4A3A36), lava = hex(0xFF8A2A);
  const vec3 glow(1.0f, 0.45f, 0.1f);
  for (int s : {-1, 1})
    k.p("leg", MeshShape::Box, rock, vec3(s * 0.22f, 0.22f, 0), vec3(0.3f, 0.44f, 0.34f));
  out.body =
      &k.p("body", MeshShape::Box, rock, vec3(0, 0.78f, 0), vec3(0.9f, 0.7f, 0.6f), vec3(0, 0, 4));
  // The body's front face is at z 0.3. The cracks are 0.02 deep and centred on 0.31, so they lie
  // on the face and not inside the rock.
  k.p("crack", MeshShape::Box, lava, vec3(0, 0.8f, 0.31f), vec3(0.5f, 0.06f, 0.02f), vec3(0, 0, 20),
      glow);
  k.p("crack", MeshShape::Box, lava, vec3(0.12f, 0.62f, 0.31f), vec3(0.06f, 0.3f, 0.02f), vec3(0),
      glow);
  // The belly is the one part that takes the element's colour, both as tint and as glow; the rest
  // is fixed rock and lava.
  k.p("belly", MeshShape::Sphere, k.skin, vec3(0, 0.75f, 0.22f), vec3(0.34f), vec3(0),
      vec3(k.skin) * 0.6f);
  for (int s : {-1, 1}) {
    k.p(s < 0 ? "armL" : "armR", MeshShape::Box, rock, vec3(s * 0.6f, 0.7f, 0.05f),
        vec3(0.28f, 0.7f, 0.3f), vec3(0, 0, s * 10.0f));
    k.p("fist", MeshShape::Sphere, shade(rock, 1.2f), vec3(s * 0.66f, 0.32f, 0.08f), vec3(0.36f));
  }
  out.head = &k.p("head", MeshShape::Box, shade(rock, 1.15f), vec3(0, 1.32f, 0.05f),
                  vec3(0.48f, 0.4f, 0.42f));
  // Glowing eyes without pupils, so eyes() is not used, but they keep its names for lookups.
  for (int s : {-1, 1})
    k.p(s < 0 ? "eyeL" : "eyeR", MeshShape::Sphere, lava, vec3(s * 0.11f, 1.36f, 0.26f),
        vec3(0.12f), vec3(0), glow);
  // Horns belong to every golem, boss or not, which is why buildMonsterModel gives this species no
  // further ornament.
  k.horns(vec3(0, 1.62f, 0.02f), 1.2f);
}

}  // namespace

// Makes the root, lets one species builder fill in body and head, then tops a boss with its
// ornament. The returned pointers refer to objects in the tree under `parent`.
MonsterParts buildMonsterModel(GameObject& parent, const MonsterLook& look) {
  MonsterParts p;
  GameObject& root = group(parent, "model");
  // This scale multiplies with the kit's u, so head size, boss and scale all add to the final
  // size. A boss with scale 1.5 and the default head is 1.6 * 1.5 = 2.4 times the base size.
  root.transform().setLocalScale(vec3((look.boss ? 1.6f : 1.0f) * look.scale));
  p.root = &root;
  // A head size of 0.55 is size 1. The lower limit of 0.05 keeps u above zero for the divisions by
  // k.u, even with a head size of 0. Species other than Generic take their size from headSize
  // alone.
  MonsterKit k{root, elementColor(look.element), std::max(look.headSize / 0.55f, 0.05f)};
  // There is no default case: a value outside the enum leaves body and head null, with only the
  // root set. A new species needs a case here and a builder that sets both.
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
      // The kraken is the squid's shape with eight tentacles in place of six.
      buildSquid(k, p, 8);
      break;
    case Species::Generic:
      buildGeneric(k, p, look);
      break;
  }
  // Heights are in kit units, as crown() and horns() scale by u themselves. Generic repeats
  // buildGeneric's length rule, so change both together; the default look gives 0.9 + 0.55 * 0.8 =
  // 1.34, just under the head's top. At 1.45 a crown rings the squid's mantle, which has narrowed
  // to a radius of about 0.16 there.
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

}  // namespace qb::game::models
