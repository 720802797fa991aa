#pragma once
// The top-level phase of the game, held in GameData::gameStatus. The two pending results are
// 50 and 60, not 5 and 6.
#include <cstdint>

namespace qb::game {

enum class GameStatus : int32_t {
  MianCity = 0,
  MianCityLeft = 1,
  MianCityRight = 2,
  SelectLevel = 3,
  Fight = 4,
  GameOver_pre胜利 = 50,
  GameOver_胜利 = 5,
  GameOver_pre失败 = 60,
  GameOver_失败 = 6,
  Pause = 7,
};

}  // namespace qb::game
