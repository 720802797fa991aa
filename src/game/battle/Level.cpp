/*
 * Looks up the level's anchors, path and boat by child name, logging each missing anchor or path.
 */
#include "game/battle/Level.h"

#include "engine/core/Log.h"
#include "game/battle/Path.h"

namespace qb::game {
using engine::Log;

void Level::awake() {
  cameraPos = gameObject().find(cameraPosStr);
  boatPos = gameObject().find(boatPosStr);
  engine::GameObject* p = gameObject().find(pathStr);
  path = p ? p->getComponent<Path>() : nullptr;
  if (!cameraPos) Log::error("没相机位置");
  if (!boatPos) Log::error("没船位置");
  if (!path) Log::error("没路径");
  boat = boatPos ? boatPos->child(0) : nullptr;
  // The boat stays hidden until StartFight places and activates it.
  if (boat) boat->setActive(false);
}

}  // namespace qb::game
