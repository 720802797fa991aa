/*
 * Gathers the language keys that the content records refer to and reports those with no text. The
 * check runs on the gathered list, so a missing key is reported once however many records share
 * it.
 */
#include "game/content/ContentTexts.h"

#include <set>

#include "engine/core/Log.h"
#include "game/content/Content.h"
#include "game/i18n/MyI18N.h"

namespace qb::game {

std::vector<LangKey> contentLangKeys(const Content& c) {
  std::vector<LangKey> keys;
  std::set<std::string> seen;
  auto add = [&](const std::string& key, int params = 0) {
    if (!key.empty() && seen.insert(key).second) keys.push_back({key, params});
  };
  for (const LevelDef& l : c.levels) add(l.name), add(l.memo);
  for (const WeaponDef& w : c.weapons) add(w.name), add(w.memo);
  for (const MonsterDef& m : c.monsters) add(m.name), add(m.memo);
  for (const PlantDef& p : c.plants) {
    add(plantShopNameKey(p.id + 1));
    add(plantShopDescKey(p.id + 1), plantShopDescParams(p.id + 1));
  }
  return keys;
}

std::vector<std::string> checkContentTexts(const Content& c, const MyI18N& i18n) {
  std::vector<std::string> missing;
  for (const LangKey& k : contentLangKeys(c)) {
    // Each language's table is filled under the master's keys, so a key absent here is absent from
    // all of them.
    if (i18n.langDict.contains(k.key)) continue;
    engine::Log::errorf(
        "content: no text for '{}' in the language tables; the key is shown instead", k.key);
    missing.push_back(k.key);
  }
  return missing;
}

}  // namespace qb::game
