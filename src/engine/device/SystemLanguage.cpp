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

template <>
std::shared_ptr<SystemLanguage> Service<SystemLanguage>::makeDefault() {
  return std::make_shared<EnvironmentSystemLanguage>();
}

}  // namespace qb::engine
