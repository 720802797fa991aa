#pragma once
// How every buy button of the progression screens offers its purchase. The button stays
// pressable whatever the purse holds; while the purse does not cover the price it is drawn
// dimmed, and its press says in the dialog what is missing, amount and currency, rather than
// doing nothing. A purchase made plays the level-up sound and gives what changed a short
// pulse, so the player sees where it went.
#include <string>

#include "game/state/CostInfo.h"

namespace qb::engine {
class Button;
class GameObject;
}  // namespace qb::engine

namespace qb::game::prog {

void offerLook(engine::Button* b, const CostInfo& price);
// "300 more coins needed" for what the purse lacks of the price ("" when it covers it).
std::string missingLine(const CostInfo& price);
// The dialog that says so; false when the purse covers the price (nothing shown).
bool sayMissing(const CostInfo& price);
void bought(engine::GameObject* changed);

}  // namespace qb::game::prog
