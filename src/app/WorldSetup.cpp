#include "app/WorldSetup.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/RenderSettings.h"
#include "game/world/models/Models.h"

namespace qb::app {
namespace {
using namespace qb::engine;
namespace models = qb::game::models;

// The coast of level 1: the boat lands at the beach on +Z, the path climbs to the base.
const std::vector<glm::vec3> kPath = {{4, 0, 49},  {6, 0, 44},  {2, 0, 40},
                                      {-4, 0, 37}, {-3, 0, 33}, {0, 0, 30}};

void buildStaticWorld(Engine& engine) {
  GameObject& sun = engine.createObject("Sun");
  sun.transform().setEulerAngles({52, -35, 0});
  sun.addComponent<DirectionalLight>().intensity = 0.8f;
  GameObject& world = engine.createObject("World");
  models::buildIsland(world, 46);
  models::CityParts city = models::buildMainCity(world);
  (void)city;
  GameObject& level = engine.createObject("Level1", &world);
  models::buildPath(level, kPath, 2.4f);
  GameObject& jidi = engine.createObject("jidi", &level);
  jidi.transform().setLocalPosition({0, 0, 27.5f});
  models::buildJidiModel(jidi);
  GameObject& boat = engine.createObject("boat", &level);
  boat.transform().setLocalPosition({5, 0, 57});
  boat.transform().setLocalEulerAngles({0, 185, 0});
  models::buildBoatModel(boat);
  const glm::vec3 trees[] = {{10, 0, 38}, {-9, 0, 42}, {12, 0, 31}, {-11, 0, 30},
                             {9, 0, 45},  {-8, 0, 34}, {14, 0, 40}, {-14, 0, 38}};
  for (int i = 0; i < 8; ++i) {
    GameObject& t = engine.createObject("tree", &level);
    t.transform().setLocalPosition(trees[i]);
    models::buildTree(t, i);
  }
  const glm::vec3 rocks[] = {{8, 0, 47}, {-2, 0, 46}, {-7, 0, 39}, {7, 0, 35}, {3, 0, 33}};
  for (int i = 0; i < 5; ++i) {
    GameObject& r = engine.createObject("rock", &level);
    r.transform().setLocalPosition(rocks[i]);
    models::buildRock(r, i);
  }
}

void placeMonsters(Engine& engine) {
  GameObject& holder = engine.createObject("Monsters");
  for (int i = 0; i < 9; ++i) {
    const float t = static_cast<float>(i) / 9.0f * static_cast<float>(kPath.size() - 1);
    const size_t seg = std::min(static_cast<size_t>(t), kPath.size() - 2);
    const glm::vec3 p = glm::mix(kPath[seg], kPath[seg + 1], t - static_cast<float>(seg));
    const glm::vec3 d = kPath[seg + 1] - kPath[seg];
    GameObject& m = engine.createObject("monster", &holder);
    m.transform().setPosition(p + glm::vec3((i % 3 - 1) * 0.6f, 0, 0));
    m.transform().setEulerAngles({0, glm::degrees(std::atan2(d.x, d.z)), 0});
    models::MonsterLook look;
    look.element = i % 5;
    look.bodyRadius = 0.28f + 0.05f * static_cast<float>(i % 3);
    look.boss = i == 4;
    look.ornament = models::Ornament::Crown;
    models::buildMonsterModel(m, look);
  }
}

GameObject& cameraAt(Engine& engine, glm::vec3 pos, glm::vec3 target) {
  GameObject& rig = engine.createObject("CameraRig");
  rig.transform().setPosition(pos);
  rig.transform().lookAt(target);
  GameObject& camObj = engine.createObject("Main Camera", &rig);
  camObj.setTag("MainCamera");
  camObj.addComponent<Camera>();
  return rig;
}
}  // namespace

void setupWorld(Engine& engine, const FightChoice& choice) {
  buildStaticWorld(engine);
  if (choice.level <= 0) {
    cameraAt(engine, {0, 24, -36}, {0, 2, 0});
    return;
  }
  placeMonsters(engine);
  GameObject& rig = cameraAt(engine, {0, 9, 19}, {1, 0, 44});
  GameObject& holder = engine.createObject("zwqHolder", &rig);
  GameObject& weapon = engine.createObject("wq", &holder);
  weapon.transform().setLocalPosition({0.32f, -0.34f, 0.85f});
  weapon.transform().setLocalScale(glm::vec3(0.8f));
  models::buildWeaponModel(weapon, 0, choice.difficulty % 5, false, true);
}

}  // namespace qb::app
