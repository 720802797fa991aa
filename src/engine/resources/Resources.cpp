/*
 * Turns resource names into file paths under one assets folder and reads text files from there.
 * The folder choices and the search result live in one function-local state shared by all the
 * static methods. A lookup checks the name first, then asks for the root, which runs the search on
 * first use. Changing either configurable folder drops the cached result, so the next lookup
 * searches again.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace qb::engine {
namespace fs = std::filesystem;

namespace {
struct State {
  fs::path explicitRoot;
  fs::path configuredRoot;
  // An engaged but empty path means the search failed; that is cached too, so the error is logged
  // once rather than on every lookup.
  std::optional<fs::path> found;  // cached result of the search
};
State& state() {
  static State s;
  return s;
}

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool isFolder(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

// Relies on Linux's /proc; where the link can't be read, the result is empty and search() skips
// the candidates near the binary.
fs::path binaryFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path search() {
  auto& s = state();
  // Taken without an isFolder check, so a wrong explicit folder shows up as failed reads, not as a
  // fallback.
  if (!s.explicitRoot.empty()) return s.explicitRoot;
  if (const char* env = std::getenv("QUILLBAR_ASSETS_DIR"); env && *env) {
    if (isFolder(env)) return env;
    Log::errorf("resources: QUILLBAR_ASSETS_DIR={} is not a folder; looking elsewhere", env);
  }
  // The game has its assets beside it; tools and tests built one folder down (bench/, tests/)
  // find the game's.
  if (fs::path bin = binaryFolder(); !bin.empty()) {
    if (isFolder(bin / "assets")) return bin / "assets";
    if (isFolder(bin.parent_path() / "assets")) return bin.parent_path() / "assets";
  }
  if (isFolder(s.configuredRoot)) return s.configuredRoot;
#ifdef QB_SOURCE_ASSETS_DIR
  if (isFolder(QB_SOURCE_ASSETS_DIR)) return QB_SOURCE_ASSETS_DIR;
#endif
  Log::error(
      "resources: no assets folder in QUILLBAR_ASSETS_DIR, next to the binary, in the "
      "configuration or in the source tree");
  return {};
}

// The relative file path of a name, or empty when the name may not be used.
fs::path relativePath(std::string_view name) {
  if (name.empty()) return {};
  fs::path rel{std::string(name)};
  // Joining a rooted path with / would discard the base folder.
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return {};
  for (const auto& part : rel)
    if (part == "..") return {};
  // Appends to the last part without a separator: "lang/Lang" becomes "lang/Lang.txt", while "a.b"
  // keeps ".b".
  if (!rel.has_extension()) rel += ".txt";
  return rel;
}
}  // namespace

fs::path Resources::root() {
  auto& s = state();
  if (!s.found) s.found = search();
  return *s.found;
}

void Resources::setRoot(fs::path folder) {
  auto& s = state();
  s.explicitRoot = std::move(folder);
  s.found.reset();
}

void Resources::setConfiguredRoot(fs::path folder) {
  auto& s = state();
  s.configuredRoot = std::move(folder);
  s.found.reset();
}

fs::path Resources::path(std::string_view name) {
  fs::path rel = relativePath(name);
  if (rel.empty()) return {};
  fs::path base = root();
  return base.empty() ? fs::path() : base / rel;
}

bool Resources::exists(std::string_view name) {
  std::error_code ec;
  fs::path p = path(name);
  return !p.empty() && fs::is_regular_file(p, ec);
}

std::optional<std::string> Resources::readText(std::string_view name) {
  fs::path p = path(name);
  if (p.empty()) {
    // path() is empty for two reasons; checking the name again tells which to log.
    if (relativePath(name).empty())
      Log::errorf("resources: refused resource name '{}'", name);
    else
      Log::errorf("resources: no folder to read '{}' from", name);
    return std::nullopt;
  }
  // Language tables and the like are kilobytes; a limit keeps a wrong file from eating memory.
  constexpr size_t kMaxTextBytes = 8u << 20;
  std::string why;
  auto text = readFileLimited(p, kMaxTextBytes, why);
  if (!text) Log::errorf("resources: cannot read '{}' ({})", name, why);
  return text;
}

// Saves the old root before replacing it, so nested scopes must end in reverse order.
Resources::ScopedRoot::ScopedRoot(fs::path folder) : previous_(state().explicitRoot) {
  setRoot(std::move(folder));
}

Resources::ScopedRoot::~ScopedRoot() { setRoot(std::move(previous_)); }

}  // namespace qb::engine
