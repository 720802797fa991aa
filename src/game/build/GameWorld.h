#pragma once
// Builds the game's scene from content: the engine systems a fight needs (physics, UI events),
// the island with its levels (camera and boat anchors, boats, paths, bases), ground and
// invisible walls, the camera rig with every weapon, the fight controller, the aiming control
// with its crosshair and reload ring, the skill bar, and the templates (monsters, shots,
// effects, the skill strike, the skill indicator). GameSession builds every game's world here.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/content/Content.h"

namespace qb::engine {
class Engine;
class Camera;
class Joystick;
}  // namespace qb::engine

namespace qb::game {

class FightController;
class WqController;
class JoyController;
class Level;
class Skill;

struct GameWorld {
  engine::Ref<FightController> fight;
  engine::Ref<WqController> wq;
  engine::Ref<JoyController> joy;
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> skillGrid;
  std::vector<engine::Ref<Skill>> skills;  // by skill id
  // The city's screens (CityPanels).
  engine::Ref<engine::GameObject> cityView;    // the camera rig's parent at the city view
  engine::Ref<engine::GameObject> wallPanel;   // QiangUI
  engine::Ref<engine::GameObject> tipPanel;    // MyTipUI
  engine::Ref<engine::GameObject> debugPanel;  // DebugUI, inactive until asked for
  engine::Ref<engine::GameObject> plantPanel;  // PlantUI (GardenPanels)

  // A normal level by id (1..), or the endless level for 0; null if absent.
  Level* level(int id) const;
  // Puts the camera rig at a level's camera anchor at once (level selection flies it there).
  void placeRigAt(const Level& level) const;
  // Starts a normal fight as the difficulty button and the HUD's start do: the rig at the
  // level's anchor, StartFight, then StartFire. False (and nothing raised) when it is refused.
  bool startFight(Level& level, int difficulty) const;
  // Starts an endless run as the endless panel does: StartWuJin from the panel's start level
  // (0 easy, 100 hard), which flies the rig to the endless anchor, then StartFire. False (and
  // nothing raised) when it is refused.
  bool startEndless(int startLevel) const;
};

// Installs the engine systems the game needs that are not there yet.
void installGameSystems(engine::Engine& engine);
// The sound player with its music and effect sources and the game's clips.
void buildAudio(engine::Engine& engine);
GameWorld buildGameWorld(engine::Engine& engine, const Content& content);

}  // namespace qb::game
