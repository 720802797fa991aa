#pragma once
// Where the language service keeps the player's choice (the integer "LanguageType"). The
// game's preferences store stands behind it; MemoryLanguageStore serves tests and runs that
// keep nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Service.h"

namespace qb::game {

class LanguageStore {
 public:
  virtual ~LanguageStore() = default;
  // None while the key has never been written.
  virtual std::optional<int> getInt(const std::string& key) const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
};

class MemoryLanguageStore final : public LanguageStore {
 public:
  std::optional<int> getInt(const std::string& key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? std::nullopt : std::optional<int>(it->second);
  }
  void setInt(const std::string& key, int value) override { values_[key] = value; }

 private:
  std::map<std::string, int> values_;
};

}  // namespace qb::game

// The store MyI18N::Instance() is built with: a MemoryLanguageStore until the game installs
// its own.
template <>
std::shared_ptr<qb::game::LanguageStore>
qb::engine::Service<qb::game::LanguageStore>::makeDefault();
