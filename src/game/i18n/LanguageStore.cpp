/*
 * Makes the default language store, which holds its values in memory.
 */
#include "game/i18n/LanguageStore.h"

template <>
std::shared_ptr<qb::game::LanguageStore>
qb::engine::Service<qb::game::LanguageStore>::makeDefault() {
  return std::make_shared<qb::game::MemoryLanguageStore>();
}
