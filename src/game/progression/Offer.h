#pragma once
// How every buy button of the progression screens offers its purchase. The button stays
// pressable whatever the purse holds; while the purse does not cover the price it is drawn
// dimmed, and its press says in the dialog what is missing, amount and currency, rather than
// doing nothing. The dialog offers a video where one stands in: a purchase's own (the garden's
// planting and unlocking) or else the floating offers' gift of the missing currency, granted
// through the gift panel as those offers grant it. A purchase made plays the level-up sound and
// gives what changed a short pulse, so the player sees where it went.
#include <functional>
#include <string>

#include "game/state/CostInfo.h"

namespace qb::engine {
class Button;
class GameObject;
}  // namespace qb::engine

namespace qb::game::prog {

void offerLook(engine::Button* b, const CostInfo& price);
// A video offered on a shortage: what it grants and its button's label (a shown text).
struct ShortageVideo {
  std::function<void()> grant;
  std::string label;
};

// "300 more coins needed" for what the purse lacks of the price ("" when it covers it).
std::string missingLine(const CostInfo& price);
// The money or diamond gift of a video, labelled with what it pays at the city level now.
ShortageVideo currencyVideo(CostType type);
// The dialog that says so, with the video (by default the currency's); false when the purse
// covers the price (nothing shown).
bool sayMissing(const CostInfo& price);
bool sayMissing(const CostInfo& price, ShortageVideo video);
void bought(engine::GameObject* changed);

}  // namespace qb::game::prog
