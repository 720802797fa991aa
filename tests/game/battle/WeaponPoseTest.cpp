/*
 * Drives the weapon pose on a bare engine with a hand-built holder, weapon, model and muzzle. A
 * test sets the weapon's rotation or the game status, runs one frame, then reads what the pose did
 * to the model and muzzle.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Euler.h"
#include "game/battle/WeaponPose.h"
#include "game/state/GameData.h"

namespace qb::game {
namespace {
using namespace qb::engine;

// Building a rig resets the game data, so a test sets its game status only afterwards. The holder
// is never turned, which lets world directions be compared with the rest rotation directly.
struct Rig {
  Engine engine;
  GameObject* weapon = nullptr;
  GameObject* model = nullptr;
  GameObject* muzzle = nullptr;
  WeaponPose* pose = nullptr;
  glm::quat rest = euler::toQuat({24.5f, 0, 0});

  Rig() {
    GameData::resetInstance();
    GameObject& holder = engine.createObject("zwq");
    weapon = &engine.createObject("wq", &holder);
    weapon->transform().setLocalRotation(rest);
    model = &engine.createObject("model", weapon);
    muzzle = &engine.createObject("kou", model);
    muzzle->transform().setLocalPosition({0, 0.03f, 0.6f});
    pose = &weapon->addComponent<WeaponPose>();
    pose->rest = rest;
    pose->model = model;
    pose->muzzles.emplace_back(muzzle);
  }
  float degreesBetween(const glm::vec3& a, const glm::vec3& b) const {
    // Rounding can push the dot product of near-equal directions just past 1, where acos gives
    // NaN.
    return glm::degrees(
        std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
  }
};

// The aim swings the weapon far to the side and down; the model only leans a little, while
// its muzzle points exactly where the weapon aims, so shots still fly to the crosshair.
TEST(WeaponPose, TheModelLeansALittleWhileTheMuzzleKeepsTheFullAim) {
  Rig r;
  GameData::Instance().gameStatus = GameStatus::Fight;
  const glm::vec3 restForward = r.rest * glm::vec3(0, 0, 1);
  // These turns swing the aim about 48, 40 and 4 degrees from rest, so the lean is tested against
  // its bounds for both wide and slight swings.
  for (glm::vec3 turn : {glm::vec3(30, -40, 0), glm::vec3(-20, 35, 0), glm::vec3(3, 2, 0)}) {
    r.weapon->transform().setLocalRotation(r.rest * euler::toQuat(turn));
    r.engine.frame(1.0 / 60);
    const glm::vec3 aim = r.weapon->transform().forward();
    EXPECT_LT(r.degreesBetween(r.muzzle->transform().forward(), aim), 0.05f);
    const float lean = r.degreesBetween(r.model->transform().forward(), restForward);
    const float swing = r.degreesBetween(aim, restForward);
    EXPECT_LE(lean, r.pose->maxLeanDegrees + 0.05f);
    EXPECT_LE(lean, swing * r.pose->follow + 0.05f);
    EXPECT_GT(lean, 0.0f);
  }
}

TEST(WeaponPose, TheModelShowsInAFightAndItsEndButNotInTheCity) {
  Rig r;
  struct Case {
    GameStatus status;
    bool shown;
  };
  // One rig goes through all the cases, so the model must come back after being hidden and hide
  // again after being shown.
  for (Case c : {Case{GameStatus::MianCity, false}, Case{GameStatus::Fight, true},
                 Case{GameStatus::Pause, true}, Case{GameStatus::GameOver_胜利, true},
                 Case{GameStatus::SelectLevel, false}, Case{GameStatus::MianCityLeft, false}}) {
    GameData::Instance().gameStatus = c.status;
    r.engine.frame(1.0 / 60);
    EXPECT_EQ(r.model->activeSelf(), c.shown) << static_cast<int>(c.status);
  }
}

}  // namespace
}  // namespace qb::game
