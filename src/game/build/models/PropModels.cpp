// The coast's soil and props: ground patches, lava, and the scenery each level is dressed in.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string>

#include "game/build/models/ModelParts.h"
#include "game/build/models/Models.h"

namespace qb::game::models {
using namespace detail;

// The box is 0.1 thick and centred 0.05 below `lift`, so its top face is exactly at `lift` and the
// rest is underneath: lift 0.03 spans y -0.07 to 0.03. Overlapping patches need different lifts,
// or their top faces flicker against each other.
GameObject& buildGroundPatch(GameObject& parent, float width, float length, const vec4& color,
                             float lift) {
  return part(parent, "ground", MeshShape::Box, color, vec3(0, lift - 0.05f, length / 2),
              vec3(width, 0.1f, length));
}

GameObject& buildLavaStream(GameObject& parent, const vec3& a, const vec3& b, float width) {
  const vec3 d = b - a;
  // Length and turn come from the ground plane only, so the stream lies level at the mean height
  // of a and b. For a step of 3 in x and 4 in z the length is 5 and the yaw about 36.9 degrees,
  // measured from +Z. If a equals b, the yaw is 0 and the flow has no length.
  const float len = glm::length(vec3(d.x, 0, d.z));
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  GameObject& root = group(parent, "lava");
  // The added width carries the crust half a width past each end, and the factor 1.6 leaves 0.3 of
  // the width on each side. Its top is 0.03 below the flow's, so the lava shows above its border.
  part(root, "crust", MeshShape::Box, hex(0x2A201E), (a + b) * 0.5f + vec3(0, 0.02f, 0),
       vec3(width * 1.6f, 0.05f, len + width), vec3(0, yaw, 0));
  part(root, "flow", MeshShape::Box, hex(0xFF7A1F), (a + b) * 0.5f + vec3(0, 0.05f, 0),
       vec3(width, 0.05f, len), vec3(0, yaw, 0), vec3(0.45f, 0.12f, 0.0f), true);
  return root;
}

namespace {
// A variant picks a size step of five and a turn, so that neighbours differ.
float sizeStep(int variant) { return static_cast<float>(variant % 5); }
// Each step turns the prop by 47 degrees. As 47 and 360 share no factor, a heading comes back only
// after 360 variants; the angle is not wrapped, so large variants give angles above 360.
float turnOf(int variant) { return static_cast<float>(variant) * 47.0f; }

GameObject& buildPalm(GameObject& parent, int variant) {
  const float v = sizeStep(variant);
  const float turn = turnOf(variant);
  GameObject& root = group(parent, "palm");
  root.transform().setLocalEulerAngles(vec3(0, turn, 0));
  const float h = 3.2f + 0.4f * v;
  const vec4 bark = hex(0x9C7A52);
  // Segment centres are 0.25 of h apart and each segment is 0.26 of h long, so neighbours overlap
  // slightly and the leaning trunk shows no gaps. At h = 3.2 the centres are at 0.4, 1.2, 2.0 and
  // 2.8.
  for (int i = 0; i < 4; ++i)  // a trunk that leans as it rises
    part(root, "trunk", MeshShape::Cylinder, i % 2 ? bark : shade(bark, 0.85f),
         vec3(0.12f * i, h * (0.125f + 0.25f * i), 0), vec3(0.3f - 0.03f * i, h * 0.13f, 0.3f),
         vec3(0, 0, -6.0f));
  const vec3 top(0.5f, h, 0);
  // A frond is 1.8 long and centred 0.8 from the trunk's top, so the inner ends meet over the
  // trunk. The pitch of 18 degrees makes the outer ends droop.
  for (int i = 0; i < 6; ++i) {
    const float a = i * 60.0f;
    part(root, "frond", MeshShape::Box, i % 2 ? hex(0x3F9A4A) : hex(0x58B15A),
         top + vec3(std::sin(glm::radians(a)) * 0.8f, -0.2f, std::cos(glm::radians(a)) * 0.8f),
         vec3(0.35f, 0.06f, 1.8f), vec3(18, a, 0));
  }
  part(root, "coconut", MeshShape::Sphere, hex(0x6B4A32), top + vec3(0, -0.3f, 0.15f), vec3(0.28f));
  return root;
}

GameObject& buildShell(GameObject& parent, int variant) {
  const float turn = turnOf(variant);
  GameObject& root = group(parent, "shell");
  root.transform().setLocalEulerAngles(vec3(0, turn, 0));
  const vec4 c = variant % 2 ? hex(0xF4B6C2) : hex(0xF7E8D8);
  // The cone is tipped back so that its point faces -Z, which brings its base to about z 0.24; the
  // lip sits there and covers it.
  part(root, "shell", MeshShape::Cone, c, vec3(0, 0.25f, 0), vec3(0.9f, 0.5f, 0.7f),
       vec3(-70, 0, 0));
  part(root, "lip", MeshShape::Sphere, shade(c, 0.9f), vec3(0, 0.15f, 0.2f),
       vec3(0.7f, 0.25f, 0.35f));
  return root;
}

GameObject& buildLog(GameObject& parent, int variant) {
  const float v = sizeStep(variant);
  const float turn = turnOf(variant);
  GameObject& root = group(parent, "log");
  root.transform().setLocalEulerAngles(vec3(0, turn, 0));
  const vec4 c = hex(0xA89C8A);
  // A turn of 88 degrees, not 90, leaves one end slightly raised, as if washed up. The length runs
  // from 2.8 to 5.2 over the five size steps.
  part(root, "log", MeshShape::Cylinder, c, vec3(0, 0.3f, 0), vec3(0.55f, 1.4f + 0.3f * v, 0.55f),
       vec3(0, 0, 88));
  part(root, "branch", MeshShape::Cylinder, shade(c, 0.85f), vec3(0.4f, 0.5f, 0.3f),
       vec3(0.2f, 0.5f, 0.2f), vec3(40, 0, 60));
  return root;
}

GameObject& buildCoral(GameObject& parent, int variant) {
  const float turn = turnOf(variant);
  GameObject& root = group(parent, "coral");
  root.transform().setLocalEulerAngles(vec3(0, turn, 0));
  const uint32_t tones[] = {0xFF7F6E, 0xFF9FC0, 0xFFB347, 0xB58CFF};
  // Expects a variant of zero or more, since the remainder is an array index: variant 6 gives 6 %
  // 4 = 2, the third tone.
  const vec4 c = hex(tones[variant % 4]);
  // The branches grow from 1.0 to 1.72 in length, stand 0.25 apart and tilt from -27 to 27
  // degrees, which leans their upper ends towards the middle.
  for (int i = 0; i < 4; ++i)
    part(root, "branch", MeshShape::Cylinder, c,
         vec3(0.25f * (i - 1.5f), 0.5f + 0.1f * (i % 2), 0.1f * (i % 3)),
         vec3(0.18f, 0.5f + 0.12f * i, 0.18f), vec3(0, 0, (i - 1.5f) * 18.0f));
  part(root, "base", MeshShape::Sphere, shade(c, 0.8f), vec3(0, 0.15f, 0), vec3(1.0f, 0.4f, 0.8f));
  return root;
}

GameObject& buildPool(GameObject& parent, int variant) {
  const float v = sizeStep(variant);
  GameObject& root = group(parent, "pool");
  const float r = 1.6f + 0.5f * v;
  // r acts as a diameter here, since a cylinder is one unit wide at scale 1. The rim's top is at
  // 0.04 and the water's at 0.06, so the water stays visible, with 0.1 of r of the rim showing
  // around it.
  part(root, "rim", MeshShape::Cylinder, hex(0x9E9684), vec3(0, 0.02f, 0),
       vec3(r * 1.25f, 0.02f, r));
  part(root, "water", MeshShape::Cylinder, hex(0x4FC3D9), vec3(0, 0.04f, 0),
       vec3(r * 1.05f, 0.02f, r * 0.8f), vec3(0), vec3(0.05f, 0.12f, 0.15f));
  return root;
}

// The variant is ignored, so every lighthouse is alike.
GameObject& buildLighthouse(GameObject& parent, int) {
  GameObject& root = group(parent, "lighthouse");
  part(root, "foot", MeshShape::Cylinder, hex(0x8E877B), vec3(0, 0.3f, 0), vec3(3.2f, 0.3f, 3.2f));
  // Bands are 1.6 high and 1.6 apart, so they stack without gaps while narrowing from 2.0 to 1.4.
  // Change the 0.8 half-height and the 1.6 step together. An odd count puts the light colour at
  // both ends.
  for (int i = 0; i < 5; ++i)
    part(root, "band", MeshShape::Cylinder, i % 2 ? hex(0xD8483A) : hex(0xF4F1EA),
         vec3(0, 1.2f + 1.6f * i, 0), vec3(2.0f - 0.15f * i, 0.8f, 2.0f - 0.15f * i));
  part(root, "lamp", MeshShape::Cylinder, hex(0xFFF2A8), vec3(0, 9.6f, 0), vec3(1.2f, 0.5f, 1.2f),
       vec3(0), vec3(0.9f, 0.8f, 0.4f));
  part(root, "cap", MeshShape::Cone, hex(0x3A3F4A), vec3(0, 10.7f, 0), vec3(1.7f, 1.2f, 1.7f));
  return root;
}

GameObject& buildMangrove(GameObject& parent, int variant) {
  const float turn = turnOf(variant);
  GameObject& root = group(parent, "mangrove");
  root.transform().setLocalEulerAngles(vec3(0, turn, 0));
  const vec4 bark = hex(0x5A4632);
  // 1.57 is close to a quarter turn, so the roots stand on four sides. Their tilt brings the upper
  // ends in to about 0.18 from the middle at a height of 0.98, above the trunk's lower end at 0.8;
  // the tree thus stands on its roots, clear of the ground.
  for (int i = 0; i < 4; ++i)  // stilt roots arching into the mud
    part(root, "root", MeshShape::Cylinder, bark,
         vec3(std::sin(i * 1.57f) * 0.45f, 0.5f, std::cos(i * 1.57f) * 0.45f),
         vec3(0.1f, 0.55f, 0.1f),
         vec3(std::cos(i * 1.57f) * -30.0f, 0, std::sin(i * 1.57f) * 30.0f));
  part(root, "trunk", MeshShape::Cylinder, bark, vec3(0, 1.6f, 0), vec3(0.3f, 0.8f, 0.3f));
  part(root, "crown", MeshShape::Sphere, hex(0x2F5E2E), vec3(0, 2.8f, 0), vec3(2.4f, 1.3f, 2.2f));
  part(root, "crown2", MeshShape::Sphere, hex(0x3B7236), vec3(0.6f, 3.1f, 0.3f),
       vec3(1.4f, 0.9f, 1.3f));
  return root;
}

GameObject& buildFern(GameObject& parent, int variant) {
  const float turn = turnOf(variant);
  GameObject& root = group(parent, "fern");
  root.transform().setLocalEulerAngles(vec3(0, turn, 0));
  // 1.26 radians is about a fifth of a turn. Pitched up by 35 degrees, each leaf runs from near
  // the origin to a tip about 0.56 high, so the five seem to grow from one point.
  for (int i = 0; i < 5; ++i)
    part(root, "leaf", MeshShape::Box, i % 2 ? hex(0x3E7A3A) : hex(0x4F8F44),
         vec3(std::sin(i * 1.26f) * 0.35f, 0.3f, std::cos(i * 1.26f) * 0.35f),
         vec3(0.18f, 0.04f, 0.9f), vec3(-35, glm::degrees(i * 1.26f), 0));
  return root;
}

// The variant is not used, and the root gets no turn, as that would spoil the shared lean. The
// trunk's centre is at x 0.3 because its 20 degree tilt then brings the foot back to the origin.
GameObject& buildBentTree(GameObject& parent, int) {
  GameObject& root = group(parent, "bentTree");
  // All lean the same way: the wind off the sea.
  part(root, "trunk", MeshShape::Cylinder, hex(0x7A5A3C), vec3(0.3f, 0.9f, 0),
       vec3(0.22f, 0.9f, 0.22f), vec3(0, 0, -20));
  part(root, "crown", MeshShape::Cone, hex(0x6E9A4A), vec3(0.9f, 2.0f, 0), vec3(1.3f, 1.6f, 1.0f),
       vec3(0, 0, -55));
  return root;
}

GameObject& buildPierPost(GameObject& parent, int variant) {
  const float v = sizeStep(variant);
  const float turn = turnOf(variant);
  GameObject& root = group(parent, "pierPost");
  const float h = 1.0f + 0.4f * v;
  // A cylinder is 2 units high at scale 1, so h / 2 serves as both centre and scale. The tilt is
  // 0, 6 or 12 degrees.
  part(root, "post", MeshShape::Cylinder, hex(0x6B5440), vec3(0, h / 2, 0), vec3(0.4f, h / 2, 0.4f),
       vec3(variant % 3 * 6.0f, 0, 0));
  // The turn goes to the plank and not to the root, so the plank swings about its own centre, 0.6
  // from the post. Its underside is 0.01 below h before tilting, so it touches the post.
  part(root, "plank", MeshShape::Box, hex(0x8A6E52), vec3(0.6f, h + 0.05f, 0),
       vec3(1.8f, 0.12f, 0.5f), vec3(0, turn, variant % 2 ? 12.0f : -8.0f));
  return root;
}

GameObject& buildCrate(GameObject& parent, int variant) {
  const float turn = turnOf(variant);
  GameObject& root = group(parent, "crate");
  root.transform().setLocalEulerAngles(vec3(0, turn, 0));
  part(root, "box", MeshShape::Box, hex(0xB0844E), vec3(0, 0.45f, 0), vec3(0.9f));
  // The band is 0.02 wider than the box, which keeps it 0.01 outside each side; at equal widths
  // the faces would coincide and flicker.
  part(root, "band", MeshShape::Box, hex(0x6B4A32), vec3(0, 0.45f, 0), vec3(0.92f, 0.12f, 0.92f));
  // Odd variants carry a second crate: 0.6 high and centred at 1.2, it rests exactly on the first
  // one's top at 0.9.
  if (variant % 2)
    part(root, "box2", MeshShape::Box, hex(0xA0784A), vec3(0.2f, 1.2f, 0.1f), vec3(0.6f),
         vec3(0, 25, 0));
  return root;
}

GameObject& buildLavaPool(GameObject& parent, int variant) {
  const float v = sizeStep(variant);
  GameObject& root = group(parent, "lavaPool");
  const float r = 1.4f + 0.4f * v;
  // The lava's top at 0.12 lies above the crust's at 0.10, and the crust is 0.4 of r larger in
  // both directions, so a dark border of 0.2 of r shows around it.
  part(root, "crust", MeshShape::Cylinder, hex(0x2A201E), vec3(0, 0.05f, 0),
       vec3(r * 1.4f, 0.05f, r * 1.2f));
  part(root, "lava", MeshShape::Cylinder, hex(0xFF7A1F), vec3(0, 0.08f, 0),
       vec3(r, 0.04f, r * 0.8f), vec3(0), vec3(0.45f, 0.12f, 0.0f), true);
  return root;
}

GameObject& buildLavaRock(GameObject& parent, int variant) {
  const float v = sizeStep(variant);
  const float turn = turnOf(variant);
  GameObject& root = group(parent, "lavaRock");
  root.transform().setLocalEulerAngles(vec3(0, turn, 0));
  const float s = 0.8f + 0.3f * v;
  // A cone is 1 unit high and centred on its position, so placing it at half its height stands its
  // base on the ground. s runs from 0.8 to 2.0, for spires 1.28 to 3.2 high.
  part(root, "spire", MeshShape::Cone, hex(0x2E2624), vec3(0, s * 0.8f, 0),
       vec3(s, s * 1.6f, s * 0.9f));
  part(root, "spire2", MeshShape::Cone, hex(0x3A302C), vec3(s * 0.5f, s * 0.45f, 0.2f),
       vec3(s * 0.6f, s * 0.9f, s * 0.6f), vec3(0, 0, -15));
  part(root, "crack", MeshShape::Box, hex(0xFF8A2A), vec3(0, s * 0.5f, s * 0.42f),
       vec3(0.08f, s * 0.7f, 0.04f), vec3(0, 0, 12), vec3(1.0f, 0.45f, 0.1f), true);
  return root;
}

GameObject& buildVolcano(GameObject& parent, int) {
  GameObject& root = group(parent, "volcano");
  part(root, "cone", MeshShape::Cone, hex(0x3E3230), vec3(0, 9, 0), vec3(34, 18, 34));
  // The ash cone shares the mountain's tip at y 18 and is slightly wider than it lower down:
  // radius 8 against about 7.6 at y 10. That keeps it outside the slope; a narrower one would
  // vanish inside.
  part(root, "ash", MeshShape::Cone, hex(0x5A4A44), vec3(0, 14, 0), vec3(16, 8, 16));
  part(root, "glow", MeshShape::Cylinder, hex(0xFF6A1F), vec3(0, 17.2f, 0), vec3(5, 0.3f, 5),
       vec3(0), vec3(1.0f, 0.4f, 0.05f), true);
  // Each puff is larger than the last, and higher and further to one side, so the smoke seems to
  // spread and drift.
  for (int i = 0; i < 3; ++i)
    part(root, "smoke", MeshShape::Sphere, hex(0x8A817C),
         vec3(1.5f * i, 20.0f + 3.5f * i, -1.0f * i), vec3(5.0f + 1.5f * i));
  return root;
}

GameObject& buildReed(GameObject& parent, int) {
  GameObject& root = group(parent, "reeds");
  for (int i = 0; i < 5; ++i)
    part(root, "reed", MeshShape::Cylinder, i % 2 ? hex(0x8FA35A) : hex(0x6F8A45),
         vec3(0.2f * (i - 2), 0.6f + 0.1f * (i % 2), 0.15f * (i % 3)), vec3(0.06f, 0.6f, 0.06f),
         vec3(0, 0, (i - 2) * 6.0f));
  return root;
}
}  // namespace

// Picks the builder for a kind of prop. Some builders ignore the variant, so a different value
// does not always give a different look.
GameObject& buildProp(GameObject& parent, Prop prop, int variant) {
  switch (prop) {
    case Prop::Pine:
      // Remainder 3 is kept for the round tree, which passes 3 to buildTree itself, so a pine
      // moves on by one: 3 becomes 4 and 7 becomes 8, while 0, 1 and 2 pass unchanged.
      return buildTree(parent, variant % 4 == 3 ? variant + 1 : variant);
    case Prop::RoundTree:
      return buildTree(parent, 3);
    case Prop::Rock:
      return buildRock(parent, variant);
    case Prop::Palm:
      return buildPalm(parent, variant);
    case Prop::Shell:
      return buildShell(parent, variant);
    case Prop::Log:
      return buildLog(parent, variant);
    case Prop::Coral:
      return buildCoral(parent, variant);
    case Prop::Pool:
      return buildPool(parent, variant);
    case Prop::Lighthouse:
      return buildLighthouse(parent, variant);
    case Prop::Mangrove:
      return buildMangrove(parent, variant);
    case Prop::Fern:
      return buildFern(parent, variant);
    case Prop::BentTree:
      return buildBentTree(parent, variant);
    case Prop::PierPost:
      return buildPierPost(parent, variant);
    case Prop::Crate:
      return buildCrate(parent, variant);
    case Prop::LavaPool:
      return buildLavaPool(parent, variant);
    case Prop::LavaRock:
      return buildLavaRock(parent, variant);
    case Prop::Volcano:
      return buildVolcano(parent, variant);
    case Prop::Reed:
      return buildReed(parent, variant);
  }
  // Every enumerator returns above, so this is reached just for a value outside the enum; an empty
  // group still gives the caller a valid reference.
  return group(parent, "prop");
}

}  // namespace qb::game::models
