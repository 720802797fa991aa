#pragma once
// Stored data that does not fit the game as it is now loads cleanly instead of breaking a
// screen: a short plant-lock list is padded, a weapon list without weapons gets the starter
// back, and records of weapons the content no longer has are kept in the save (a later
// content may know them) but skipped by the screens; an equipped weapon the content lacks
// hands the equipment to the first weapon it knows. Each repair writes one log line.
#include <vector>

namespace qb::game {
struct SaveInfo;
}

namespace qb::game::prog {

inline constexpr int kPlantKinds = 8;
inline constexpr int kStarterWeapon = 1;

// knownWeapons: the weapon ids of the content. Returns whether anything changed.
bool repairSave(SaveInfo& s, const std::vector<int>& knownWeapons);
// The same on the current record with the weapon controller's weapons.
bool repairCurrentSave();

}  // namespace qb::game::prog
