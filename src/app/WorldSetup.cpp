/*
 * Builds a fresh game world and, when a level is chosen, starts its fight. Game data is reset and
 * the new game begun before content is loaded and the world built from it. A level of zero or less
 * ends with the city on view; a positive one must be found before one frame runs and the fight
 * starts.
 */
#include "app/WorldSetup.h"

#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/battle/AimBot.h"
#include "game/battle/FightController.h"
#include "game/battle/Level.h"
#include "game/battle/Skill.h"
#include "game/battle/StateLink.h"
#include "game/battle/WqController.h"
#include "game/state/GameData.h"
#include "game/world/Content.h"

namespace qb::app {
using namespace qb::engine;

bool setupWorld(Engine& engine, const FightChoice& choice, bool autoplay, game::GameWorld& world) {
  game::GameData::resetInstance();
  game::link::newGame(choice.player);
  std::string error;
  const std::optional<game::Content> content =
      game::Content::load(game::Content::defaultDir(), error);
  if (!content) {
    Log::error(error);
    return false;
  }
  world = game::buildGameWorld(engine, *content);
  if (choice.level <= 0) {
    // The city seen from the south until the screens bring their own camera moves; the fight
    // controls stay out of sight.
    if (world.camera) {
      // The rig sits two parents above the camera's object, so both must exist whenever there is a
      // camera.
      Transform& rig = world.camera->gameObject().parent()->parent()->transform();
      rig.setPosition({0, 17, -27});
      rig.setEulerAngles({0, 0, 0});
    }
    if (world.joystick) world.joystick->gameObject().setActive(false);
    for (auto& skill : world.skills)
      if (skill && skill->gameObject().parent()) skill->gameObject().parent()->setActive(false);
    return true;
  }
  game::Level* level = world.level(choice.level);
  // The caller's world has already been replaced here, so false leaves a built world with no fight
  // running.
  if (!level || !world.fight || !world.wq) {
    Log::error(fmt::format("no level {}", choice.level));
    return false;
  }
  if (autoplay) {
    GameObject& b = engine.createObject("AimBot");
    auto& bot = b.addComponent<game::AimBot>();
    bot.joystick = world.joystick;
    bot.skills = world.skills;
  }
  engine.frame(1.0 / 60.0);
  return world.startFight(*level, choice.difficulty);  // a refusal is logged
}

}  // namespace qb::app
