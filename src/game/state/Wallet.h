#pragma once
// The one way money and diamonds are paid and paid out. A price is checked against the stock
// at the moment of paying, not when a button was drawn, so no order of clicks and
// advertisement completions can take either below zero. Every payment and payout is saved at
// once: a reward the player saw is never lost to a crash before the periodic save.
#include <cstdint>
#include <functional>

#include "game/state/CostInfo.h"

namespace qb::game::wallet {

// Whether the current record holds at least the price (false without a record or for a
// negative price).
bool canPay(const CostInfo& cost);
// What the stock lacks of the price: 0 when it covers it (or without a record).
int64_t missing(const CostInfo& cost);
// Pays the price if the stock covers it now, hands over what was bought (goods), then saves
// both together. False, with the game's log line ("money不足" or "钻石不足"), when the stock
// does not cover it; nothing changes then. False too, with a message to the player, when the
// purchase cannot be saved: the record is then as it was before.
bool trySpend(const CostInfo& cost, const std::function<void()>& goods = {});
// Adds money and diamonds (saturating; negative amounts are refused and logged), then saves.
void payout(int money, int diamond);

CostInfo money(int amount);
CostInfo diamond(int amount);

}  // namespace qb::game::wallet
