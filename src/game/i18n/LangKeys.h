#pragma once
// Every language key the screens look up, with the number of parameters it is looked up with.
// The content's records name their own keys (contentLangKeys() in game/content); the nine
// tables under assets/lang/ hold exactly the two together, and a test keeps them in step.
#include <string>
#include <vector>

namespace qb::game {

struct LangKey {
  std::string key;
  int params = 0;  // how many values the text is formatted with
};

const std::vector<LangKey>& langKeys();

// The shop's number n = plant kind id + 1, 1..8. Descriptions take the growth time, and for
// n = 5..8 also the reward range.
std::string plantShopNameKey(int n);
std::string plantShopDescKey(int n);
int plantShopDescParams(int n);

}  // namespace qb::game
