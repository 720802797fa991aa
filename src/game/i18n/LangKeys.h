#pragma once
// Every language key the game looks up, with the number of parameters it is looked up with.
// The nine tables under assets/lang/ hold exactly these keys; a test keeps the two in step.
// Content keys follow one scheme (assets/lang/README.md): "<thing>_name<id>" and
// "<thing>_desc<id>" for levels, weapons, monster kinds and plant kinds.
#include <string>
#include <vector>

namespace qb::game {

struct LangKey {
  std::string key;
  int params = 0;  // how many values the text is formatted with
};

const std::vector<LangKey>& langKeys();

inline constexpr int kNormalLevelCount = 12;  // levels 1..12; 0 is the endless cove
inline constexpr int kWeaponCount = 24;       // weapon ids 1..24
inline constexpr int kMonsterKindCount = 12;  // monster kinds 1..12
inline constexpr int kPlantKindCount = 8;     // plant kinds 0..7, keys 1..8

// Level id 0 (endless) to 12.
std::string levelNameKey(int id);
std::string levelDescKey(int id);
// Weapon id 1..24.
std::string weaponNameKey(int id);
std::string weaponDescKey(int id);
// Monster kind 1..12.
std::string monsterNameKey(int kind);
std::string monsterDescKey(int kind);
// The shop's number n = plant kind id + 1, 1..8. Descriptions take the growth time, and for
// n = 5..8 also the reward range.
std::string plantShopNameKey(int n);
std::string plantShopDescKey(int n);
int plantShopDescParams(int n);

}  // namespace qb::game
