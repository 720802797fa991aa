#include "engine/device/SystemLanguage.h"

#include <cstdlib>
#include <string_view>

namespace qb::engine {

std::string EnvironmentSystemLanguage::locale() const {
  // glibc ignores LANGUAGE under the "C" locale, but a player who set it meant it.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string_view value(v);
    if (std::string_view(name) == "LANGUAGE") value = value.substr(0, value.find(':'));
    if (!value.empty()) return std::string(value);
  }
  return {};
}

namespace {
std::shared_ptr<SystemLanguage>& current() {
  static std::shared_ptr<SystemLanguage> l = std::make_shared<EnvironmentSystemLanguage>();
  return l;
}
}  // namespace

std::shared_ptr<SystemLanguage> systemLanguage() { return current(); }

void setSystemLanguage(std::shared_ptr<SystemLanguage> language) {
  current() = language ? std::move(language) : std::make_shared<EnvironmentSystemLanguage>();
}

}  // namespace qb::engine
