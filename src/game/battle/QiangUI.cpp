/*
 * Announces the panel to link as soon as it is constructed.
 */
#include "game/battle/QiangUI.h"

#include "game/battle/StateLink.h"

namespace qb::game {

QiangUI::QiangUI() { link::registerQiangUI(this); }

}  // namespace qb::game
