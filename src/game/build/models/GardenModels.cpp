/*
 * Builds the garden's bed and its plants out of simple mesh parts. buildGardenBed returns the node
 * whose children are the plots, and buildPlantModel hangs one plant on such a plot. The kLooks
 * table feeds both buildPlantModel and plantFruit, so a picture drawn from plantFruit has the
 * model's fruit colour and count. Plants are not updated in place: a call adds a new "plant3d" and
 * leaves removing an earlier one to the caller.
 */
#include "game/build/models/GardenModels.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/MeshRenderer.h"
#include "game/build/models/ModelParts.h"

namespace qb::game::models {
namespace {
using namespace detail;

const vec4 kSoil = hex(0x6B4A32), kSoilDark = hex(0x4E3524), kFrame = hex(0x8A5A3C);
const vec4 kStem = hex(0x3E8E41), kLeaf = hex(0x5DBB63), kLeafDark = hex(0x2F7A36);
const vec4 kSeed = hex(0xD9B26F), kBud = hex(0x9ED36A);

// One row of kLooks, whose index is the plant kind. The builders below also test kinds by number,
// so moving a row means changing those tests too.
struct Look {
  uint32_t fruit;
  MeshShape shape;
  vec3 size;     // of one fruit
  int count;     // fruits when ripe
  float height;  // of the grown stem
  float glow;    // how much the ripe fruit shines
};
// Fire Pepper, Lucky Bean, Zip Berry, Star Melon, Coin Clover, Money Tree, Crystal Tulip,
// Diamond Lotus.
const Look kLooks[8] = {
    {0xFF4A2D, MeshShape::Cone, vec3(0.16f, 0.34f, 0.16f), 3, 0.7f, 0.25f},
    {0xE8D24A, MeshShape::Sphere, vec3(0.12f, 0.3f, 0.12f), 4, 0.8f, 0.2f},
    {0x3F7BF5, MeshShape::Sphere, vec3(0.14f), 6, 0.6f, 0.25f},
    {0xFFC83D, MeshShape::Sphere, vec3(0.5f, 0.42f, 0.5f), 1, 0.35f, 0.3f},
    {0xFFC83D, MeshShape::Cylinder, vec3(0.2f, 0.025f, 0.2f), 4, 0.45f, 0.35f},
    {0xFFC83D, MeshShape::Cylinder, vec3(0.22f, 0.03f, 0.22f), 6, 1.3f, 0.35f},
    {0x4DD0E1, MeshShape::Cone, vec3(0.3f, 0.36f, 0.3f), 1, 0.8f, 0.45f},
    {0x4DD0E1, MeshShape::Box, vec3(0.2f), 1, 0.3f, 0.5f},
};

// Point i of n, evenly spaced on a circle and starting 0.4 radians (about 23 degrees) from +X.
// With n = 4, point 1 lies at about 113 degrees. n is a divisor and must not be 0.
vec3 around(int i, int n, float radius, float y) {
  const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n) + 0.4f;
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// Lays n flattened spheres in a ring, each 0.02 higher than the last so that they do not coincide.
// The yaw is negative because a positive turn about Y carries +X towards -Z, while around() runs
// from +X towards +Z.
void leaves(GameObject& root, int n, float size, float y, float spread) {
  for (int i = 0; i < n; ++i) {
    const float deg = 360.0f * static_cast<float>(i) / static_cast<float>(n);
    part(root, "leaf", MeshShape::Sphere, i % 2 ? kLeafDark : kLeaf,
         around(i, n, spread, y + 0.02f * static_cast<float>(i)),
         vec3(size, size * 0.18f, size * 0.5f), vec3(0, -deg, 18));
  }
}

}  // namespace

GameObject& buildGardenBed(GameObject& parent, int plots, int columns, float spacing) {
  GameObject& bed = engine::createObject("gardenBed", &parent);
  const int cols = std::max(columns, 1);
  // Rounds up, so a part-filled row still gets its space: 7 plots in 3 columns give (7 + 2) / 3 =
  // 3 rows. Columns below 1 count as 1, and a negative plot count gives no rows.
  const int rows = (std::max(plots, 0) + cols - 1) / cols;
  const float w = static_cast<float>(cols) * spacing, d = static_cast<float>(rows) * spacing;
  // The slab reaches 0.15 past the plots and the frame's inner faces stand at 0.1, so the soil
  // runs under the frame and leaves no gap.
  part(bed, "soil", MeshShape::Box, kSoilDark, vec3(0, 0.05f, 0), vec3(w + 0.3f, 0.1f, d + 0.3f));
  // A low wooden frame around the bed.
  part(bed, "frameN", MeshShape::Box, kFrame, vec3(0, 0.15f, d / 2 + 0.2f),
       vec3(w + 0.6f, 0.3f, 0.2f));
  part(bed, "frameS", MeshShape::Box, kFrame, vec3(0, 0.15f, -d / 2 - 0.2f),
       vec3(w + 0.6f, 0.3f, 0.2f));
  // The side boards are d + 0.2 long and end at the inner faces of the north and south boards,
  // which cover the corners.
  part(bed, "frameE", MeshShape::Box, kFrame, vec3(w / 2 + 0.2f, 0.15f, 0),
       vec3(0.2f, 0.3f, d + 0.2f));
  part(bed, "frameW", MeshShape::Box, kFrame, vec3(-w / 2 - 0.2f, 0.15f, 0),
       vec3(0.2f, 0.3f, d + 0.2f));
  GameObject& pos = engine::createObject("plantPos", &bed);
  for (int i = 0; i < plots; ++i) {
    const int r = i / cols, c = i % cols;
    // Centres the grid on the bed: with 3 columns, x is -1, 0 and 1 times the spacing. Row 0 lies
    // at the +Z side, and 0.1 is the top of the soil slab.
    const vec3 at((static_cast<float>(c) - (static_cast<float>(cols) - 1) / 2) * spacing, 0.1f,
                  ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(r)) * spacing);
    GameObject& plot = engine::createObject("plot" + std::to_string(i), &pos);
    plot.transform().setLocalPosition(at);
    part(plot, "patch", MeshShape::Cylinder, kSoil, vec3(0, 0.04f, 0),
         vec3(spacing * 0.8f, 0.04f, spacing * 0.8f));
  }
  return pos;
}

// A kind outside 0..7 gets the colour and count of kind 0 and the Round form, which is also kind
// 0's form.
PlantFruit plantFruit(int kind) {
  const Look& L = kLooks[kind >= 0 && kind < 8 ? kind : 0];
  const FruitForm form = kind == 6   ? FruitForm::Tulip
                         : kind == 7 ? FruitForm::Lotus
                                     : FruitForm::Round;
  return {hex(L.fruit), L.count, form};
}

GameObject& buildPlantModel(GameObject& plot, int kind, int stage) {
  const Look& L = kLooks[kind >= 0 && kind < 8 ? kind : 0];
  GameObject& root = engine::createObject("plant3d", &plot);
  // 0.08 is the top of the plot's patch: its centre at 0.04 plus a half height of 0.04.
  root.transform().setLocalPosition(vec3(0, 0.08f, 0));
  // Large enough to read from the city view: the bed is seen from about 10 units away.
  root.transform().setLocalScale(vec3(1.5f));
  // Every stage stands on a small mound of turned soil.
  part(root, "mound", MeshShape::Sphere, kSoil, vec3(0, 0.02f, 0), vec3(0.7f, 0.18f, 0.7f));
  const vec4 fruit = hex(L.fruit);
  if (stage <= 0) {
    part(root, "seed", MeshShape::Sphere, kSeed, vec3(0.08f, 0.1f, 0), vec3(0.2f, 0.14f, 0.2f));
    part(root, "shoot", MeshShape::Cone, kLeaf, vec3(-0.05f, 0.2f, 0), vec3(0.1f, 0.2f, 0.1f));
    return root;
  }
  // A sprout has 55% of the grown height but at least 0.3: the melon's 0.35 would give 0.19 and is
  // raised to 0.3.
  const float h = stage == 1 ? std::max(L.height * 0.55f, 0.3f) : L.height;
  // The cylinder mesh is two units tall, so its Y scale is half the stem's height.
  part(root, "stem", MeshShape::Cylinder, kStem, vec3(0, h / 2 + 0.05f, 0),
       vec3(0.07f, h / 2, 0.07f));
  if (stage == 1) {
    leaves(root, 3, 0.36f, h * 0.9f, 0.12f);
    return root;
  }
  leaves(root, 4, 0.42f, h * 0.55f, 0.16f);
  leaves(root, 3, 0.3f, h * 0.95f, 0.1f);
  if (kind == 5) {
    // The money tree's crown.
    part(root, "crown", MeshShape::Sphere, kLeaf, vec3(0, h + 0.25f, 0), vec3(0.9f, 0.7f, 0.9f));
  }
  const bool ripe = stage >= 3;
  // Stage 2 already carries the full number of fruits, as green buds at 55% size without glow;
  // from stage 3 on they take the fruit's own colour and size.
  const vec4 c = ripe ? fruit : kBud;
  const vec3 glow = ripe ? vec3(fruit) * L.glow : vec3(0);
  const vec3 size = ripe ? L.size : L.size * 0.55f;
  const float top = kind == 5 ? h + 0.25f : h;
  const float ring = kind == 3 || kind == 6 || kind == 7 ? 0.0f : 0.24f;
  for (int i = 0; i < L.count; ++i) {
    // A single fruit rests on the stem's tip, raised by half its height. Several share a ring at
    // 85% of the top: three peppers on a 0.7 stem hang at 0.595.
    vec3 at = L.count == 1 ? vec3(0, top + size.y * 0.5f, 0)
                           : around(i, L.count, kind == 5 ? 0.42f : ring, top * 0.85f);
    if (kind == 3) at = vec3(0.25f, size.y * 0.5f + 0.05f, 0);  // the melon lies by its stem
    vec3 euler(0);
    if (kind == 0) euler = vec3(180, 0, 0);              // peppers hang
    if (kind == 4 || kind == 5) euler = vec3(80, 0, 0);  // coins face outwards
    if (kind == 7) euler = vec3(45, 0, 45);
    part(root, "fruit", L.shape, c, at, size, euler, glow);
  }
  // The petals do not depend on ripeness, so they surround the bud at stage 2 as well. Each turns
  // by a further -60 degrees to follow its place on the ring.
  if (kind == 7) {
    for (int i = 0; i < 6; ++i)
      part(root, "petal", MeshShape::Sphere, hex(0xF7A8D8), around(i, 6, 0.22f, top - 0.05f),
           vec3(0.3f, 0.08f, 0.16f), vec3(0, -60.0f * static_cast<float>(i), 20));
  }
  if (ripe) {
    // Ripe: a gold marker floats above the plant.
    GameObject& mark = engine::createObject("ripe", &root);
    // The offset is in plant units, and the root's scale of 1.5 turns 0.9 into 1.35 above the top.
    mark.transform().setLocalPosition(vec3(0, top + 0.9f, 0));
    part(mark, "arrow", MeshShape::Cone, kGold, vec3(0), vec3(0.3f, 0.34f, 0.3f), vec3(180, 0, 0),
         vec3(0.45f, 0.35f, 0.05f));
  }
  return root;
}

}  // namespace qb::game::models
