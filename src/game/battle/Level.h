#pragma once
// Where a fight takes place: the camera anchor, the boat anchor with its boat, the path, and
// the wave list. The anchors are found by child name when the level is created.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/battle/MonsterWapper.h"

namespace qb::game {

class Path;

class Level : public engine::ComponentOf<Level> {
 public:
  int id = 0;
  std::string name_;
  std::string memo;
  std::string cameraPosStr = "cameraPos";
  std::string boatPosStr = "boatPos";
  std::string pathStr = "path";
  engine::Ref<engine::GameObject> boatPos;
  engine::Ref<engine::GameObject> boat;
  engine::Ref<engine::GameObject> cameraPos;
  engine::Ref<Path> path;
  std::vector<MonsterWapper> monsterWapperList;

  void awake() override;
};

}  // namespace qb::game
