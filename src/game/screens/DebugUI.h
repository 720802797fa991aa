#pragma once
// The diagnostics panel, for testing: twice a second the frame rate, the number of objects in
// the scene and the game status, and buttons for test actions. Off unless the game starts with
// --debug or the player presses F3 (or the controller's Back).
//
// A reset forgets everything stored, the backup save included, ends any fight and closes the
// panels; unlocking opens the first five levels that really exist.
//
// The layout is DebugUILayout beside it; bindParts() names the parts it binds, a button per
// kActions entry under the entry's name.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/state/GameStatus.h"

namespace qb::engine {
class Button;
class Text;
}  // namespace qb::engine

namespace qb::game {

const char* gameStatusName(GameStatus s);

class DebugUI : public engine::ComponentOf<DebugUI> {
 public:
  static constexpr double kRefreshSeconds = 0.5;
  static constexpr std::array<const char*, 8> kActions = {
      "addMoney", "addDiamond",  "resetGameData", "testJson",
      "closeAd",  "finishFight", "unlockAll",     "closeTest"};

  engine::Ref<engine::Text> text;
  double lastTime = 0;
  uint64_t lastFrame = 0;  // frame count at lastTime

  void addMoney();
  void addDiamond();
  void resetGameData();
  std::string testJson();
  void closeAd();
  void closeTest();
  void finishFight();
  void unlockAll();
  static int getAllObj();
  // The diagnostics text for a frame time (seconds).
  static std::string diagnostics(double frameSeconds);

  // Finds the layout's parts by name; false (and a line per part) when one is missing.
  bool bindParts();
  void awake() override;
  void update() override;

 private:
  std::array<engine::Ref<engine::Button>, kActions.size()> buttons_;
};

}  // namespace qb::game
