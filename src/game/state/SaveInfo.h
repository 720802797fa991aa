#pragma once
// The player's whole persistent state. GameData owns the one SaveInfo of a run; screens read
// and change it in place. Its stored text is written and read from the fields() lists of each
// record (SaveText.h), in that order; a masked property stores its value, then its key.
//
// Money and diamonds change through MaskedInt::add, which saturates at the 32-bit limits.
// Lists hold std::nullopt while absent and are stored as [] then; they read back present.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/state/AchvTa.h"
#include "game/state/AdTa.h"
#include "game/state/GiftTa.h"
#include "game/state/LevelInfo.h"
#include "game/state/MainTa.h"
#include "game/state/MaskedInt.h"
#include "game/state/MonsterTa.h"
#include "game/state/PlantTa.h"
#include "game/state/WqTa.h"

namespace qb::game {

struct SaveInfo {
  std::string name;
  std::string playerId;
  std::string login_lastTime;  // date text, read once at start-up
  int32_t login_times = 0;
  int32_t save_lastTime = 0;  // game seconds of the last save
  int32_t music = 1;          // 1 = on
  int32_t audio = 1;          // 1 = on
  MaskedInt Money;
  MaskedInt Diamond;
  MainTa mainTa;
  AchvTa achvTa;
  WqTa wqTa;
  AdTa adTa;
  GiftTa giftTa;
  MonsterTa monsterTa;
  PlantTa plantTa;
  std::optional<std::vector<LevelInfo>> levelInfoList;
  MaskedInt WxFireLevel;
  MaskedInt WxMetalLevel;
  MaskedInt WxWoodLevel;
  MaskedInt WxWaterLevel;
  MaskedInt WxEarthLevel;
  MaskedInt SkillCount1;
  MaskedInt SkillCount2;
  MaskedInt SkillCount3;
  MaskedInt SkillCount4;
  std::optional<std::vector<int32_t>> shopLock;       // plant kinds 0..7: 1 unlocked
  std::optional<std::vector<int32_t>> plantPosRelId;  // plant kind per position, -1 none
  // The first-time guide's steps done (GuideUI::Step bits). A new game starts at 0; a save
  // from before the guide has no such field and reads as all done, so its player is not
  // guided through what they know.
  int32_t guide = -1;

  // The values of a new game (GameData::resetSaveInfo).
  static SaveInfo newGame();
  // Levels below the least the game gives (the city, the wall elements, the plots, the
  // endless tower and the achievements at 0, weapons at 1) are raised to it: a negative level
  // would price, count and show as no level of the game. Returns one line per figure repaired.
  std::vector<std::string> repairLevels();

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("name", s.name);
    v("playerId", s.playerId);
    v("login_lastTime", s.login_lastTime);
    v("login_times", s.login_times);
    v("save_lastTime", s.save_lastTime);
    v("music", s.music);
    v("audio", s.audio);
    v("money", "moneyKey", s.Money);
    v("diamond", "diamondKey", s.Diamond);
    v("mainTa", s.mainTa);
    v("achvTa", s.achvTa);
    v("wqTa", s.wqTa);
    v("adTa", s.adTa);
    v("giftTa", s.giftTa);
    v("monsterTa", s.monsterTa);
    v("plantTa", s.plantTa);
    v("levelInfoList", s.levelInfoList);
    v("wxFireLevel", "wxFireLevelKey", s.WxFireLevel);
    v("wxMetalLevel", "wxMetalLevelKey", s.WxMetalLevel);
    v("wxWoodLevel", "wxWoodLevelKey", s.WxWoodLevel);
    v("wxWaterLevel", "wxWaterLevelKey", s.WxWaterLevel);
    v("wxEarthLevel", "wxEarthLevelKey", s.WxEarthLevel);
    v("skillCount1", "skillCount1Key", s.SkillCount1);
    v("skillCount2", "skillCount2Key", s.SkillCount2);
    v("skillCount3", "skillCount3Key", s.SkillCount3);
    v("skillCount4", "skillCount4Key", s.SkillCount4);
    v("shopLock", s.shopLock);
    v("plantPosRelId", s.plantPosRelId);
    v("guide", s.guide);
  }
  bool operator==(const SaveInfo&) const = default;
};

}  // namespace qb::game
