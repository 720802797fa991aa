#pragma once
// The game's read-only resources folder (assets/): text tables, content JSON, sounds.
//
// A resource is named by its path below the folder with '/' between parts. A name without an
// extension is a text resource and gets ".txt" ("lang/Lang" is assets/lang/Lang.txt); a name
// with an extension is taken as it stands ("content/levels.json", "sounds/click.wav").
// Names that are absolute or climb out of the folder ("..") are refused.
//
// The folder is looked for once, on first use, in this order: a folder set with setRoot (tests,
// tools, a platform that knows better), $QUILLBAR_ASSETS_DIR, "assets" next to the running
// binary or in the folder above it (the build symlinks it to the repository's assets/), the
// folder given by the configuration (setConfiguredRoot), then the source tree's assets/. This
// is the one place the game, its tools and its tests find assets and content. Game thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qb::engine {

class Resources {
 public:
  // The whole file, bytes as stored (line ends untouched); none, with an error line, when the
  // resource is missing or unreadable.
  static std::optional<std::string> readText(std::string_view name);
  // Where the resource lives (or would live); empty for a refused name or without a folder.
  static std::filesystem::path path(std::string_view name);
  static bool exists(std::string_view name);

  // The folder in use, found on first call; empty when none of the candidates exists.
  static std::filesystem::path root();
  // Overrides the search; an empty path goes back to searching.
  static void setRoot(std::filesystem::path folder);
  // The configuration's folder, the last candidate of the search.
  static void setConfiguredRoot(std::filesystem::path folder);

  // Points the service at a folder for as long as it lives, then restores the previous choice.
  class ScopedRoot {
   public:
    explicit ScopedRoot(std::filesystem::path folder);
    ~ScopedRoot();
    ScopedRoot(const ScopedRoot&) = delete;
    ScopedRoot& operator=(const ScopedRoot&) = delete;

   private:
    std::filesystem::path previous_;
  };
};

}  // namespace qb::engine
