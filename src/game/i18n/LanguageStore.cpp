#include "game/i18n/LanguageStore.h"

namespace qb::game {
namespace {
std::shared_ptr<LanguageStore>& current() {
  static std::shared_ptr<LanguageStore> s = std::make_shared<MemoryLanguageStore>();
  return s;
}
}  // namespace

std::shared_ptr<LanguageStore> languageStore() { return current(); }

void setLanguageStore(std::shared_ptr<LanguageStore> store) {
  current() = store ? std::move(store) : std::make_shared<MemoryLanguageStore>();
}

}  // namespace qb::game
