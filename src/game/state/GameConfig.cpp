/*
 * Finds, reads and checks the game's settings. locate picks a file or falls back on the defaults,
 * load lays the file's strings over a default GameConfig, and both finish with validate, so a
 * configuration they return has passed the same checks whichever way it came. A failure gives none
 * and a one-line reason in error.
 */
#include "game/state/GameConfig.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/storage/Files.h"
#include "engine/storage/JsonText.h"
#include "game/state/SaveCipher.h"
#include "game/state/StoreKeys.h"

namespace qb::game {

bool GameConfig::validate(std::string& error) const {
  std::string why;
  // The cipher is built only to test the key and is dropped at once.
  if (!SaveCipher::create(saveCipherKey, why)) {
    error = fmt::format("configuration: saveCipherKey refused: {}", why);
    return false;
  }
  if (saveEntryKey.empty()) {
    error = "configuration: saveEntryKey is empty";
    return false;
  }
  // The save would be overwritten by (or overwrite) another entry of the game.
  if (std::string_view use = storekeys::reservedUse(saveEntryKey); !use.empty()) {
    error = fmt::format("configuration: saveEntryKey \"{}\" is taken by {}", saveEntryKey, use);
    return false;
  }
  if (ads != "sponsor" && ads != "instant" && ads != "off") {
    error = fmt::format(
        "configuration: ads must be \"sponsor\", \"instant\" or \"off\", not \"{}\"", ads);
    return false;
  }
  return true;
}

std::optional<GameConfig> GameConfig::load(const std::filesystem::path& file, std::string& error) {
  // A configuration is a few short strings; /dev/zero or a FIFO is refused, not read forever.
  constexpr size_t kMaxConfigBytes = 64 * 1024;
  std::string why;
  auto bytes = engine::readFileLimited(file, kMaxConfigBytes, why);
  if (!bytes) {
    error = fmt::format("the configuration file: {}", why);
    return std::nullopt;
  }
  auto parsed = engine::parseJsonDocument(*bytes, why);
  if (!parsed || !parsed->is_object()) {
    // With an empty why the colon is left out too, so the line does not end in a bare separator.
    error = fmt::format("the configuration file {} is not a JSON object{}", file.string(),
                        why.empty() ? "" : ": " + why);
    return std::nullopt;
  }
  const nlohmann::json& j = *parsed;
  GameConfig c;
  for (auto [key, field] :
       {std::pair{"saveCipherKey", &c.saveCipherKey}, std::pair{"saveEntryKey", &c.saveEntryKey},
        std::pair{"qqQun", &c.qqQun}, std::pair{"ads", &c.ads}}) {
    auto it = j.find(key);
    // An absent key keeps its default, while a key that is present with null is refused below as
    // not a string.
    if (it == j.end()) continue;
    if (!it->is_string()) {
      error = fmt::format("configuration {}: \"{}\" must be a string", file.string(), key);
      return std::nullopt;
    }
    *field = it->get<std::string>();
  }
  if (!c.validate(error)) return std::nullopt;
  return c;
}

std::optional<GameConfig> GameConfig::locate(const std::string& explicitPath, std::string& error) {
  if (!explicitPath.empty()) return load(explicitPath, error);
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If the program's own path cannot be read, the first candidate is empty and skipped, which
  // leaves the working folder.
  for (auto candidate : {ec ? std::filesystem::path() : exe.parent_path() / "config",
                         std::filesystem::path("config")}) {
    if (candidate.empty()) continue;
    auto file = candidate / "quillbar.json";
    // The first file found decides: when it fails to load, neither the next folder nor the
    // defaults are tried.
    if (std::filesystem::is_regular_file(file, ec)) return load(file, error);
  }
  GameConfig defaults;
  if (!defaults.validate(error)) return std::nullopt;
  return defaults;
}

}  // namespace qb::game
