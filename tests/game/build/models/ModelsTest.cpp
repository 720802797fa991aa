/*
 * Builds monster models from a look and checks the resulting object tree. Two recursive helpers
 * read that tree: one reduces a model to the names and mesh shapes of its parts, the other
 * searches it for a named part. The first test uses them to tell species apart, the second to
 * compare a boss with the same look built plain.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/MeshRenderer.h"
#include "game/build/models/Models.h"

namespace qb::game::models {
namespace {
using namespace qb::engine;

// The outline of a model, as the names and shapes of its parts: two species that share this
// would look alike.
std::multiset<std::string> outline(const GameObject& o) {
  // The root's own name and the parts' sizes, places and colours are left out, so models differing
  // only in those count as equal.
  std::multiset<std::string> out;
  for (auto& c : o.children()) {
    if (auto* mr = c->getComponent<MeshRenderer>())
      out.insert(c->name() + ":" + std::to_string(static_cast<int>(mr->shape())));
    for (auto& s : outline(*c)) out.insert(s);
  }
  return out;
}

bool has(const GameObject& o, const std::string& name) {
  for (auto& c : o.children())
    if (c->name() == name || has(*c, name)) return true;
  return false;
}

TEST(Models, EverySpeciesHasItsOwnOutlineWithBodyHeadAndEyes) {
  Engine engine;
  // The list is kept by hand: a species not added here is not checked.
  const Species all[] = {Species::Crab,   Species::Slime,    Species::Puffer, Species::Snail,
                         Species::Imp,    Species::Mossling, Species::Newt,   Species::Turtle,
                         Species::Beetle, Species::Squid,    Species::Golem,  Species::Kraken,
                         Species::Generic};
  std::set<std::multiset<std::string>> seen;
  for (Species s : all) {
    SCOPED_TRACE(static_cast<int>(s));
    GameObject& root = engine.createObject("monster");
    MonsterLook look;
    look.species = s;
    MonsterParts p = buildMonsterModel(root, look);
    ASSERT_TRUE(p.root && p.body && p.head);
    EXPECT_TRUE(has(*p.root, "eyeL") && has(*p.root, "eyeR"));
    // An insert into the set fails when an equal outline is already there.
    EXPECT_TRUE(seen.insert(outline(*p.root)).second) << "looks like another species";
  }
}

// Bosses carry their ornament on top: the golem its horns, the kraken its crown; both stand
// 1.6 times larger, on top of the model's own scale.
TEST(Models, BossesWearTheirOrnamentAndStandLarger) {
  Engine engine;
  struct Case {
    Species species;
    Ornament ornament;
    const char* part;
  };
  for (const Case& c : {Case{Species::Golem, Ornament::Horns, "hornL"},
                        Case{Species::Kraken, Ornament::Crown, "crown"},
                        Case{Species::Generic, Ornament::Horns, "hornR"}}) {
    GameObject& root = engine.createObject("boss");
    MonsterLook look;
    look.species = c.species;
    look.boss = true;
    look.ornament = c.ornament;
    look.scale = 1.5f;
    MonsterParts p = buildMonsterModel(root, look);
    EXPECT_TRUE(has(*p.root, c.part)) << c.part;
    EXPECT_FLOAT_EQ(p.root->transform().localScale().x, 1.6f * 1.5f);
    GameObject& plain = engine.createObject("plain");
    // The ornament stays set while boss is off, so the flag alone must keep the crown away. The
    // golem is exempt from the hornL check.
    look.boss = false;
    MonsterParts q = buildMonsterModel(plain, look);
    EXPECT_FALSE(has(*q.root, "crown") || (has(*q.root, "hornL") && c.species != Species::Golem));
  }
}

}  // namespace
}  // namespace qb::game::models
