#pragma once
// The texts the content needs: each record names its own language keys, so a weapon, a level,
// a monster kind or a plant kind added to the content brings its keys with it.
#include <string>
#include <vector>

#include "game/i18n/LangKeys.h"

namespace qb::game {

struct Content;
class MyI18N;

// Every level's, weapon's and monster kind's name and memo, and the garden shop's name and
// description of each plant kind.
std::vector<LangKey> contentLangKeys(const Content& content);
// The keys of contentLangKeys() the master table lacks (the player would see the key), each
// logged as one line.
std::vector<std::string> checkContentTexts(const Content& content, const MyI18N& i18n);

}  // namespace qb::game
