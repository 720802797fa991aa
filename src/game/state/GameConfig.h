#pragma once
// Settings of the build that live in config/quillbar.json; the same values are compiled in
// as defaults, so a missing file changes nothing. Keys: "saveCipherKey" (8 ASCII characters,
// the save cipher's key and IV), "saveEntryKey" (the preferences key of the save) and
// "qqQun" (the players' chat group number) and "ads" (how rewarded videos are served: "sponsor",
// an in-game sponsor break; "instant", finished at once; "off", no advertisement offers).
#include <filesystem>
#include <optional>
#include <string>

namespace qb::game {

struct GameConfig {
  std::string saveCipherKey = "Qb8s#v2K";
  std::string saveEntryKey = "quillbarInfo";
  std::string qqQun = "726348159";
  std::string ads = "sponsor";

  // Reads the settings present in a file over the defaults. None, with a one-line reason,
  // for a file that cannot be read or parsed, a setting of the wrong kind, or a cipher key
  // that is not 8 ASCII characters or is a weak DES key. The reason never repeats the key.
  static std::optional<GameConfig> load(const std::filesystem::path& file, std::string& error);
  // An explicit path must exist; without one, config/quillbar.json next to the program, then
  // in the working folder, else the defaults.
  static std::optional<GameConfig> locate(const std::string& explicitPath, std::string& error);
  // Checks the compiled-in or loaded values: also refuses a save entry key that is, or could
  // be, the name of another entry the game stores (StoreKeys.h).
  bool validate(std::string& error) const;
};

}  // namespace qb::game
