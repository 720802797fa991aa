#pragma once
// The device's preferred language, as a locale tag such as "zh-Hant-TW", "de_DE.UTF-8" or "ko".
// The game reads it once, to pick its first language. The window build installs one that asks
// the platform for its preferred locales; headless runs read the POSIX locale variables, and
// tests install a FixedSystemLanguage. Reach it through Service<SystemLanguage>.
#include <memory>
#include <string>

#include "engine/core/Service.h"

namespace qb::engine {

class SystemLanguage {
 public:
  virtual ~SystemLanguage() = default;
  // The first preferred locale tag; empty when the device does not say.
  virtual std::string locale() const = 0;
};

// LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, then LANG, as the C library orders them.
class EnvironmentSystemLanguage final : public SystemLanguage {
 public:
  std::string locale() const override;
};

class FixedSystemLanguage final : public SystemLanguage {
 public:
  explicit FixedSystemLanguage(std::string tag = {}) : tag_(std::move(tag)) {}
  std::string locale() const override { return tag_; }
  void set(std::string tag) { tag_ = std::move(tag); }

 private:
  std::string tag_;
};

// The environment's unless another is installed.
template <>
std::shared_ptr<SystemLanguage> Service<SystemLanguage>::makeDefault();

}  // namespace qb::engine
