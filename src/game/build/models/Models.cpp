/*
 * Assembles the weapons, the boat, the base, the scenery and the castle island from simple meshes,
 * using the part and group helpers. The builders hang their nodes under the given parent and keep
 * no state between calls. Weapons and the city return a struct of pointers into the scene tree,
 * for the nodes that the caller moves or switches later. A cylinder mesh is two units tall, so its
 * Y scale is half the wanted height, while boxes and cones use the full height. Node names matter
 * too: ProgressionPanels.cpp finds the keep and the towers by path.
 */
#include "game/build/models/Models.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string>

#include "game/build/models/ModelParts.h"

namespace qb::game::models {
using namespace detail;

// Elements 1 to 4 have their own colour; any other number, 0 included, gets the neutral grey.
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

// Builds a weapon that points along +Z with its grip near the origin. The two flags choose the
// barrels, and kind mostly chooses sizes and outline. In the result, barrel is set only for a
// gatling and muzzle2 only with twoMuzzles; otherwise they keep their initial values, so a caller
// has to test them.
WeaponParts buildWeaponModel(GameObject& parent, int kind, int element, bool twoMuzzles,
                             bool gatling) {
  WeaponParts w;
  GameObject& root = group(parent, "model");
  w.root = &root;
  const vec4 col = elementColor(element);
  const float bodyLen = kind == 1 ? 0.42f : 0.36f;
  part(root, "grip", MeshShape::Box, kDarkMetal, vec3(0, -0.07f, -0.02f), vec3(0.05f, 0.14f, 0.07f),
       vec3(-15, 0, 0));
  // The centre lies at 35% of the length, so the body runs from 15% behind the origin to 85% in
  // front: -0.054 to 0.306 for a length of 0.36.
  part(root, "body", MeshShape::Box, col, vec3(0, 0.03f, bodyLen * 0.35f),
       vec3(kind == 1 ? 0.13f : 0.09f, 0.1f, bodyLen));
  // Slightly wider and longer than the body, so its sides stand proud of the body's instead of
  // sharing a plane with them.
  part(root, "bodyTrim", MeshShape::Box, shade(col, 0.7f), vec3(0, -0.015f, bodyLen * 0.35f),
       vec3(kind == 1 ? 0.135f : 0.095f, 0.02f, bodyLen * 1.01f));
  part(root, "sight", MeshShape::Box, kDarkMetal, vec3(0, 0.095f, bodyLen * 0.2f),
       vec3(0.025f, 0.035f, 0.08f));
  // The player looks at the back of the weapon: a dark plate and a hammer there, and a trigger
  // guard under the body, so it reads as a weapon and not a plain box.
  const float width = kind == 1 ? 0.13f : 0.09f, back = bodyLen * (0.35f - 0.5f);
  // back is the z of the body's rear face, -0.054 for a length of 0.36. The plate reaches 0.009
  // behind it and 0.001 into it, so it shows and leaves no gap.
  part(root, "rearPlate", MeshShape::Box, kDarkMetal, vec3(0, 0.03f, back - 0.004f),
       vec3(width * 0.8f, 0.075f, 0.01f));
  part(root, "hammer", MeshShape::Box, kDarkMetal, vec3(0, 0.08f, back - 0.012f),
       vec3(0.02f, 0.03f, 0.025f), vec3(-25, 0, 0));
  part(root, "triggerGuard", MeshShape::Box, kDarkMetal, vec3(0, -0.045f, bodyLen * 0.12f),
       vec3(0.015f, 0.012f, 0.09f));
  part(root, "trigger", MeshShape::Box, shade(col, 0.5f), vec3(0, -0.03f, bodyLen * 0.1f),
       vec3(0.01f, 0.03f, 0.012f), vec3(15, 0, 0));
  const float barrelR = kind == 1 ? 0.05f : 0.022f;
  const float barrelLen = kind == 1 ? 0.3f : 0.34f;
  // The body's front face plus half the barrel, less 0.02 so that the barrel starts inside the
  // body. For the slim body that is 0.306 + 0.17 - 0.02 = 0.456, and the barrel runs from 0.286 to
  // 0.626.
  const float barrelZ = bodyLen * 0.35f + bodyLen / 2 + barrelLen / 2 - 0.02f;
  std::vector<float> offsets =
      twoMuzzles ? std::vector<float>{-0.035f, 0.035f} : std::vector<float>{0};
  if (gatling) {
    // The cluster spins about its own up axis, so it is laid along +Z by its parent.
    GameObject& mount = group(root, "barrelMount", vec3(0, 0.03f, barrelZ));
    // Turns the mount's Y axis to +Z. The cluster under it has no turn of its own, so a spin can
    // be written to its local Y angle without disturbing this one.
    mount.transform().setLocalEulerAngles(vec3(90, 0, 0));
    GameObject& cluster = group(mount, "barrel");
    w.barrel = &cluster;
    // Six tubes, 60 degrees apart, on a circle of radius 0.03 around the cluster's axis.
    for (int i = 0; i < 6; ++i) {
      const float a = i * glm::two_pi<float>() / 6;
      part(cluster, "tube", MeshShape::Cylinder, kDarkMetal,
           vec3(std::cos(a) * 0.03f, 0, std::sin(a) * 0.03f), vec3(0.018f, barrelLen / 2, 0.018f));
    }
    part(cluster, "ring", MeshShape::Cylinder, col, vec3(0, barrelLen * 0.3f, 0),
         vec3(0.085f, 0.012f, 0.085f));
    // The muzzle nodes hang on the root and not on the cluster, so they stay in place while the
    // barrels spin. The second one sits 0.04 below the first, not beside it.
    GameObject& kou = group(root, "kou", vec3(0, 0.03f, barrelZ + barrelLen / 2 + 0.01f));
    w.muzzle = &kou;
    if (twoMuzzles) w.muzzle2 = &group(root, "kou2", vec3(0, -0.01f, barrelZ + barrelLen / 2));
  } else {
    // One pass per barrel. The first offset fills muzzle and the second muzzle2, so with two
    // barrels muzzle is the one at x = -0.035.
    for (size_t i = 0; i < offsets.size(); ++i) {
      // The X and Z scales are diameters, hence twice the radius; the turn about X lays the
      // upright cylinder along the weapon.
      part(root, "barrel", MeshShape::Cylinder, kDarkMetal, vec3(offsets[i], 0.03f, barrelZ),
           vec3(barrelR * 2, barrelLen / 2, barrelR * 2), vec3(90, 0, 0));
      GameObject& kou = group(root, i == 0 ? "kou" : "kou2",
                              vec3(offsets[i], 0.03f, barrelZ + barrelLen / 2 + 0.01f));
      (i == 0 ? w.muzzle : w.muzzle2) = &kou;
    }
  }
  // Each kind its own outline, seen as the player sees it (from behind and above): the
  // colour says the element, the shape the kind.
  const vec3 glowOf = vec3(col) * 0.7f;
  // The z of the body's centre, with the same 0.35 as the body part above; change both together or
  // the add-ons slide off the body.
  const float mid = bodyLen * 0.35f;
  // Kinds 1 to 3 are tested before the flags, so a cannon with two muzzles keeps the cannon's
  // outline. A weapon of another kind with neither flag gets no extra parts.
  if (kind == 1) {
    // A cannon: a powder drum on top, a muzzle brake and a shoulder stock.
    part(root, "drum", MeshShape::Cylinder, shade(col, 0.8f), vec3(0, 0.115f, mid),
         vec3(0.13f, 0.1f, 0.13f), vec3(90, 0, 0));
    part(root, "drumBand", MeshShape::Cylinder, kDarkMetal, vec3(0, 0.115f, mid),
         vec3(0.135f, 0.02f, 0.135f), vec3(90, 0, 0));
    part(root, "brake", MeshShape::Cylinder, kDarkMetal,
         vec3(0, 0.03f, barrelZ + barrelLen / 2 - 0.02f), vec3(0.15f, 0.035f, 0.15f),
         vec3(90, 0, 0));
    part(root, "stock", MeshShape::Box, shade(col, 0.6f), vec3(0, 0.01f, back - 0.04f),
         vec3(0.08f, 0.06f, 0.08f), vec3(8, 0, 0));
  } else if (kind == 2) {
    // An element caster: a large orb held up on a fork, coils round the barrel, rear fins.
    for (float x : {-0.03f, 0.03f})
      part(root, "fork", MeshShape::Box, kDarkMetal, vec3(x, 0.11f, bodyLen * 0.5f),
           vec3(0.012f, 0.07f, 0.012f));
    part(root, "orb", MeshShape::Sphere, col, vec3(0, 0.15f, bodyLen * 0.5f), vec3(0.1f), vec3(0),
         vec3(vec3(col) * 0.6f));
    // dz is a fraction of the barrel's length from its middle. All three stay within half a
    // length, so the coils sit on the barrel: -0.25 * 0.34 puts the first 0.085 behind the middle.
    for (float dz : {-0.25f, 0.05f, 0.3f})
      part(root, "coil", MeshShape::Cylinder, col, vec3(0, 0.03f, barrelZ + barrelLen * dz),
           vec3(0.065f, 0.012f, 0.065f), vec3(90, 0, 0), glowOf);
    // The opposite tilts mirror the fins, so the outer end of each hangs lower than the inner one.
    for (float x : {-0.075f, 0.075f})
      part(root, "fin", MeshShape::Box, shade(col, 0.7f), vec3(x, 0.05f, back + 0.04f),
           vec3(0.06f, 0.012f, 0.07f), vec3(0, 0, x < 0 ? 20.0f : -20.0f));
  } else if (kind == 3) {
    // A disrupter: its dish, two antenna prongs with glowing tips and a pulsing core.
    part(root, "dish", MeshShape::Cone, col, vec3(0, 0.03f, barrelZ + barrelLen / 2),
         vec3(0.14f, 0.07f, 0.14f), vec3(-90, 0, 0), vec3(vec3(col) * 0.3f));
    // x is only the side, -1 or 1. It mirrors both the position and the lean, so the prongs spread
    // outwards and end near the tips, which are placed further out at 0.055.
    for (float x : {-1.0f, 1.0f}) {
      part(root, "prong", MeshShape::Box, kDarkMetal, vec3(x * 0.035f, 0.13f, mid + 0.05f),
           vec3(0.012f, 0.11f, 0.012f), vec3(25, 0, x * -18));
      part(root, "tip", MeshShape::Sphere, col, vec3(x * 0.055f, 0.18f, mid + 0.08f), vec3(0.03f),
           vec3(0), glowOf);
    }
    part(root, "core", MeshShape::Cylinder, col, vec3(0, 0.1f, back + 0.06f),
         vec3(0.06f, 0.025f, 0.06f), vec3(0), glowOf);
  } else if (gatling) {
    // A gatling: a carry handle over the body and a drum magazine under it.
    part(root, "handle", MeshShape::Box, kDarkMetal, vec3(0, 0.14f, mid),
         vec3(0.02f, 0.02f, bodyLen * 0.6f));
    // The posts stand at a quarter of the body's length from its middle, inside the ends of the
    // handle, which reaches 0.3 each way.
    for (float dz : {-0.25f, 0.25f})
      part(root, "post", MeshShape::Box, kDarkMetal, vec3(0, 0.11f, mid + bodyLen * dz),
           vec3(0.018f, 0.05f, 0.018f));
    // Turned about Z so that the drum lies across the weapon; twice 0.045 makes it 0.09 wide, the
    // width of the body here.
    part(root, "magazine", MeshShape::Cylinder, shade(col, 0.8f), vec3(0, -0.075f, mid + 0.06f),
         vec3(0.13f, 0.045f, 0.13f), vec3(0, 0, 90));
  } else if (twoMuzzles) {
    // A twin-barrelled rifle: a scope on top and a stock behind.
    part(root, "scope", MeshShape::Cylinder, kDarkMetal, vec3(0, 0.125f, mid),
         vec3(0.045f, 0.11f, 0.045f), vec3(90, 0, 0));
    // Sits at the rear end of the scope, half its length of 0.22 behind mid, on the side the
    // player looks at.
    part(root, "lens", MeshShape::Sphere, col, vec3(0, 0.125f, mid - 0.11f), vec3(0.035f), vec3(0),
         glowOf);
    part(root, "stock", MeshShape::Box, shade(col, 0.6f), vec3(0, 0.0f, back - 0.04f),
         vec3(0.05f, 0.05f, 0.08f), vec3(10, 0, 0));
  }
  return w;
}

// The bow points along +Z. The hull's middle is at y = 0.2 and half its height is 0.4, so it
// reaches 0.2 below the origin.
GameObject& buildBoatModel(GameObject& parent) {
  GameObject& root = group(parent, "boatModel");
  const vec4 hull = hex(0x7A4A2E), trim = hex(0xE9D8B0);
  part(root, "hull", MeshShape::Box, hull, vec3(0, 0.2f, 0), vec3(2.2f, 0.8f, 5.0f));
  // A square turned by 45 degrees makes the pointed bow: its diagonal, 1.55 * 1.414 = 2.19,
  // matches the hull's width of 2.2, and its front corner reaches z of about 3.7.
  part(root, "bow", MeshShape::Box, hull, vec3(0, 0.2f, 2.6f), vec3(1.55f, 0.8f, 1.55f),
       vec3(0, 45, 0));
  part(root, "rail", MeshShape::Box, trim, vec3(0, 0.63f, 0.3f), vec3(2.3f, 0.1f, 5.4f));
  part(root, "deck", MeshShape::Box, hex(0xB08358), vec3(0, 0.62f, -0.1f), vec3(2.0f, 0.06f, 4.6f));
  part(root, "ramp", MeshShape::Box, hex(0x9A6B45), vec3(0, 0.45f, 3.5f), vec3(1.1f, 0.08f, 1.3f),
       vec3(-20, 0, 0));
  part(root, "mast", MeshShape::Cylinder, hex(0x5A3A24), vec3(0, 2.2f, -0.8f),
       vec3(0.14f, 1.7f, 0.14f));
  part(root, "sail", MeshShape::Box, hex(0xF1E9D6), vec3(0, 2.4f, -0.7f), vec3(2.2f, 2.0f, 0.05f));
  // The stripe's front face is at -0.65 and the sail's at -0.675, while its back at -0.69 stays
  // inside the sail. So it shows on the side towards the bow.
  part(root, "sailStripe", MeshShape::Box, kRoofRed, vec3(0, 2.4f, -0.67f),
       vec3(2.22f, 0.35f, 0.04f));
  // The turn of -90 about Z lays the cone on its side with the tip towards +X and its base at the
  // mast.
  part(root, "pennant", MeshShape::Cone, kRoofRed, vec3(0.2f, 4.0f, -0.8f),
       vec3(0.25f, 0.5f, 0.05f), vec3(0, 0, -90));
  return root;
}

GameObject& buildJidiModel(GameObject& parent) {
  GameObject& root = group(parent, "jidiModel");
  part(root, "platform", MeshShape::Cylinder, kStoneDark, vec3(0, 0.2f, 0), vec3(4.6f, 0.2f, 4.6f));
  for (int i = 0; i < 8; ++i) {
    // The extra half step of 22.5 degrees puts the walls at 22.5, 67.5 and so on, and leaves the
    // multiples of 45 for the posts.
    const float a = i * glm::two_pi<float>() / 8 + glm::pi<float>() / 8;
    const vec3 p(std::cos(a) * 2.0f, 0.9f, std::sin(a) * 2.0f);
    // A yaw of 90 - a sets the wall's long side along the ring: the first wall, at 22.5 degrees,
    // is turned by 67.5.
    part(root, "wall", MeshShape::Box, kStone, p, vec3(1.55f, 1.1f, 0.4f),
         vec3(0, -glm::degrees(a) + 90, 0));
    // 0.39 radians is about half of the 45 degree step, so each post stands where two walls meet.
    // An eight-sided ring at distance 2 has sides of 1.66 and the walls are 1.55 long; the posts
    // cover the gaps.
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
  // Half the flag's width of 0.6 brings its edge back to x = 0.9, the line of the pole.
  part(root, "flag", MeshShape::Box, hex(0x3FA7F5), vec3(1.2f, 3.6f, 0.9f),
       vec3(0.6f, 0.36f, 0.03f));
  return root;
}

// The same variant gives the same tree, and the looks repeat after 12. Variant 7, for example, has
// 7 % 3 = 1 for a height factor of 1.55, the darker leaf because it is odd, and the round crown
// because 7 % 4 = 3.
GameObject& buildTree(GameObject& parent, int variant) {
  GameObject& root = group(parent, "tree");
  const float h = 1.2f + 0.35f * static_cast<float>(variant % 3);
  const vec4 leaf = variant % 2 ? hex(0x3F9A4A) : hex(0x58B15A);
  // The trunk runs from the ground to 0.7 of h, and both crown forms start below that, so no gap
  // shows between them.
  part(root, "trunk", MeshShape::Cylinder, kWoodBrown, vec3(0, h * 0.35f, 0),
       vec3(0.22f, h * 0.35f, 0.22f));
  if (variant % 4 == 3) {  // a round tree
    part(root, "crown", MeshShape::Sphere, leaf, vec3(0, h * 0.95f, 0), vec3(1.4f));
  } else {
    part(root, "crown1", MeshShape::Cone, leaf, vec3(0, h * 0.8f, 0), vec3(1.5f, 1.1f, 1.5f));
    part(root, "crown2", MeshShape::Cone, shade(leaf, 1.1f), vec3(0, h * 0.8f + 0.6f, 0),
         vec3(1.1f, 0.9f, 1.1f));
  }
  return root;
}

// The variant picks one of three sizes (0.6, 0.85 or 1.1), the shade and the turn. The main
// stone's centre is at 0.25 of the size with a half height of 0.35, so it is sunk into the ground
// and does not appear to rest on a point.
GameObject& buildRock(GameObject& parent, int variant) {
  GameObject& root = group(parent, "rock");
  const float s = 0.6f + 0.25f * static_cast<float>(variant % 3);
  part(root, "stone", MeshShape::Sphere, hex(variant % 2 ? 0x8F8F8A : 0xA39E92),
       vec3(0, s * 0.25f, 0), vec3(s, s * 0.7f, s * 0.85f), vec3(0, variant * 37.0f, 8));
  part(root, "stone2", MeshShape::Sphere, hex(0x7E7C76), vec3(s * 0.45f, s * 0.12f, s * 0.2f),
       vec3(s * 0.5f, s * 0.4f, s * 0.5f), vec3(0, variant * 23.0f, 0));
  return root;
}

// Lays one level strip from a to b. Its length ignores any height difference, and the strip sits
// at the mean height of the two points.
GameObject& buildPathPiece(GameObject& parent, const vec3& a, const vec3& b, float width,
                           const vec4& color) {
  const vec3 d = b - a;
  const float len = glm::length(vec3(d.x, 0, d.z));
  // Measured from +Z because the strip's length lies along Z: from the origin to (3, 0, 3) the
  // length is 4.24 and the yaw 45 degrees. Two equal points give length 0 and yaw 0.
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  return part(parent, "pathPiece", MeshShape::Box, color, (a + b) * 0.5f + vec3(0, 0.03f, 0),
              vec3(width, 0.06f, len), vec3(0, yaw, 0));
}

// n points give n - 1 strips and n - 2 joints. With fewer than two points the returned node is
// empty; writing i + 1 < size() keeps the unsigned count from wrapping on an empty list.
GameObject& buildPath(GameObject& parent, const std::vector<vec3>& points, float width,
                      const vec4& color) {
  GameObject& root = group(parent, "path");
  for (size_t i = 0; i + 1 < points.size(); ++i)
    buildPathPiece(root, points[i], points[i + 1], width, color);
  // Strips meeting at an angle leave a wedge open on the outside of the bend. A disc as wide as
  // the path fills it, and at twice 0.03 it is as thick as the strips. The two end points get no
  // disc.
  for (size_t i = 1; i + 1 < points.size(); ++i)
    part(root, "pathJoint", MeshShape::Cylinder, color, points[i] + vec3(0, 0.03f, 0),
         vec3(width, 0.03f, width));
  return root;
}

// radius is that of the grass, whose top is at y = 0. The layers below have their tops at -0.1,
// -0.33 and -0.35. The beach reaches 5 units past the grass and the shallows 13, so a radius of 20
// gives widths of 40, 50 and 66.
GameObject& buildIsland(GameObject& parent, float radius) {
  GameObject& root = group(parent, "island");
  // Each layer's top sits a little lower than the one inside it, so no two tops share a depth.
  // Innermost first: drawn in this order, each layer hides most of the next one's pixels.
  part(root, "grass", MeshShape::Cylinder, hex(0x62A850), vec3(0, -0.25f, 0),
       vec3(radius * 2, 0.25f, radius * 2));
  part(root, "beach", MeshShape::Cylinder, hex(0xE3CF98), vec3(0, -0.5f, 0),
       vec3(radius * 2 + 10, 0.4f, radius * 2 + 10));
  part(root, "shallows", MeshShape::Cylinder, hex(0x3DB3B5), vec3(0, -0.34f, 0),
       vec3(radius * 2 + 26, 0.01f, radius * 2 + 26));
  part(root, "sea", MeshShape::Plane, hex(0x1E8C9A), vec3(0, -0.35f, 0), vec3(2000, 1, 2000));
  return root;
}

// Everything is created here at once, whatever the city level. The pieces that vary (ceilings,
// roofs, flags, spire) are handed back in CityParts, as are the towers, so the caller can reach
// them without a search.
CityParts buildMainCity(GameObject& parent) {
  CityParts c;
  GameObject& root = group(parent, "mainCity");
  c.root = &root;
  // The castle: walls and corner towers always stand; the level adds the rest.
  part(root, "courtyard", MeshShape::Cylinder, hex(0xCFC6B4), vec3(0, 0.05f, 0),
       vec3(15, 0.05f, 15));
  for (int i = 0; i < 4; ++i) {
    // A quarter turn per wall. The same angle gives the wall's place and its yaw: wall 1 stands at
    // x = 5 and is turned by 90 degrees to run along Z.
    const float a = i * glm::half_pi<float>();
    part(root, "wall", MeshShape::Box, kStone, vec3(std::sin(a) * 5, 1.2f, std::cos(a) * 5),
         vec3(10, 2.4f, 0.7f), vec3(0, glm::degrees(a), 0));
    // b is the distance along the wall from its middle, five merlons from -4 to 4. (cos a, -sin a)
    // is the wall's own direction after its yaw, so on wall 1 b = 2 gives x = 5, z = -2.
    for (int b = -4; b <= 4; b += 2)
      part(root, "merlon", MeshShape::Box, kStone,
           vec3(std::sin(a) * 5 + std::cos(a) * b, 2.6f, std::cos(a) * 5 - std::sin(a) * b),
           vec3(0.6f, 0.5f, 0.75f), vec3(0, glm::degrees(a), 0));
  }
  // The +Z wall's outer face is at 5.35 and the gate's at 5.43, so the gate shows in front of it.
  part(root, "gate", MeshShape::Box, hex(0x6B4A32), vec3(0, 0.9f, 5.38f), vec3(2, 1.8f, 0.1f));
  // The order matters below: the first two corners, at the back, get the cone roofs and the last
  // two, on the gate side, get the flags.
  const vec3 corners[4] = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
  for (auto& k : corners)
    part(root, "cornerTower", MeshShape::Cylinder, kStoneDark, k + vec3(0, 1.8f, 0),
         vec3(1.8f, 1.8f, 1.8f));
  // The name and the scale are both relied on: ProgressionPanels.cpp finds this part as
  // "Island/mainCity/keep" and gives it a unit box collider that takes on this size.
  part(root, "keep", MeshShape::Box, hex(0xE3DACB), vec3(0, 2.2f, 0), vec3(5, 4.4f, 5));
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the side in x and i / 2 the side in z, so slab 2 lies at (-1.3, 1.3). Each slab
    // is 0.01 higher than the one before, so their tops do not share a depth.
    GameObject& ceil =
        part(root, ("mainCity_天花板" + std::to_string(i + 1)).c_str(), MeshShape::Box,
             hex(0xD2C6B0), vec3((i % 2 ? 1.3f : -1.3f), 4.7f + 0.01f * i, (i / 2 ? 1.3f : -1.3f)),
             vec3(2.6f, 0.6f, 2.6f));
    // A child of the scaled slab, so these are fractions of it: 0.3 makes a window 0.78 wide, and
    // 0.51 puts its centre just outside the slab's face at 0.5.
    part(ceil, "window", MeshShape::Box, hex(0x3A4660), vec3(0, 0, 0.51f), vec3(0.3f, 0.5f, 0.02f));
    c.ceilings[static_cast<size_t>(i)] = &ceil;
  }
  for (int i = 0; i < 2; ++i) {
    const vec3 at = i == 0 ? corners[0] : corners[1];
    // A corner tower is 3.6 tall and the cone's base lies at 4.3 - 0.8 = 3.5, so the roof sinks a
    // little into the tower.
    GameObject& roof =
        part(root, ("mainCity_屋顶" + std::to_string(i + 1)).c_str(), MeshShape::Cone, kRoofRed,
             at + vec3(0, 4.3f, 0), vec3(2.5f, 1.6f, 2.5f));
    c.roofs[static_cast<size_t>(i)] = &roof;
  }
  for (int i = 0; i < 2; ++i) {
    const vec3 at = i == 0 ? corners[2] : corners[3];
    // The group's origin is the tower's top, so pole and cloth stand on it and can be moved or
    // hidden as one.
    GameObject& flag = group(root, "mainCity_旗帜" + std::to_string(i + 1), at + vec3(0, 3.6f, 0));
    part(flag, "pole", MeshShape::Cylinder, kDarkMetal, vec3(0, 1.0f, 0), vec3(0.08f, 1.0f, 0.08f));
    part(flag, "cloth", MeshShape::Box, i == 0 ? hex(0x3FA7F5) : hex(0xFFC83D),
         vec3(0.45f, 1.6f, 0), vec3(0.8f, 0.5f, 0.04f));
    c.flags[static_cast<size_t>(i)] = &flag;
  }
  // The origin is at 5.0, the top of the lowest ceiling slab, so the spire rises from the keep's
  // roof.
  GameObject& spire = group(root, "mainCity_塔", vec3(0, 5.0f, 0));
  part(spire, "base", MeshShape::Cylinder, hex(0xEDE5D6), vec3(0, 1.2f, 0), vec3(1.6f, 1.2f, 1.6f));
  part(spire, "roof", MeshShape::Cone, kRoofBlue, vec3(0, 3.4f, 0), vec3(2.2f, 2.2f, 2.2f));
  part(spire, "orb", MeshShape::Sphere, kGold, vec3(0, 4.7f, 0), vec3(0.5f), vec3(0),
       vec3(0.3f, 0.2f, 0));
  c.spire = &spire;

  // Six towers on a ring around the castle, each in its own colour and shape.
  struct TowerLook {
    const char* name;
    // Colours both the roof and the band around the body.
    uint32_t roof;
    float height;
    MeshShape body;
  };
  // The names are lookup keys: ProgressionPanels.cpp wires the shop, achievement and gift towers
  // by them, and the "ta_" prefix keeps a tower out of the keep's tap area. The row order is also
  // the order of CityParts::towers.
  const TowerLook towers[6] = {{"ta_商店", 0xFF6A3D, 4.2f, MeshShape::Box},
                               {"ta_成就", 0xFFC83D, 5.0f, MeshShape::Cylinder},
                               {"ta_礼物", 0xE86FB0, 3.6f, MeshShape::Box},
                               {"ta_攻击", 0xC9CED6, 4.6f, MeshShape::Cylinder},
                               {"ta_饲养", 0x5DBB63, 3.8f, MeshShape::Box},
                               {"ta_种植", 0x3FA7F5, 4.0f, MeshShape::Cylinder}};
  for (int i = 0; i < 6; ++i) {
    // The ring starts at 30 degrees, which keeps the way straight out of the gate, along +Z, free
    // of towers. Tower 0 stands at about (6.25, 10.83).
    const float a = glm::radians(30.0f + 60.0f * static_cast<float>(i));
    const vec3 at(std::sin(a) * 12.5f, 0, std::cos(a) * 12.5f);
    const TowerLook& t = towers[i];
    GameObject& tower = group(root, t.name, at);
    // The door is on the tower's +Z side; the extra half turn makes it face the castle. Tower 0,
    // at 30 degrees, is turned to 210.
    tower.transform().setLocalEulerAngles(vec3(0, glm::degrees(a) + 180, 0));
    part(tower, "foot", MeshShape::Cylinder, kStoneDark, vec3(0, 0.2f, 0), vec3(3.2f, 0.2f, 3.2f));
    // Both shapes end up t.height tall: the box takes the full height as its scale, the two-unit
    // cylinder half of it.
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
    // Turned upside down so that the cone points at the tower. The shop tower's copy of this arrow
    // is also the one cloned for the keep's marker, under the path select/arrow.
    part(select, "arrow", MeshShape::Cone, kGold, vec3(0), vec3(0.7f, 0.8f, 0.7f), vec3(180, 0, 0),
         vec3(0.45f, 0.35f, 0.05f));
    c.towers[static_cast<size_t>(i)] = &tower;
  }
  return c;
}

}  // namespace qb::game::models
