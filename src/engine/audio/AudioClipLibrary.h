#pragma once
// Clips by name from a folder of "<name>.ogg" (Ogg Vorbis, the music) or "<name>.wav" files
// (the build generates them; the .ogg wins when both are there). A clip is read
// once and kept. A name whose file is missing or unreadable, or that is not a plain file name,
// logs one error line (once per name) and gives nullptr, which plays nothing.
// The folder is $QUILLBAR_SOUNDS_DIR when set, else "sounds" under the working directory.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace qb::engine {

class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(std::filesystem::path directory = defaultDirectory());

  static AudioClipLibrary& global();
  static std::filesystem::path defaultDirectory();

  const std::filesystem::path& directory() const { return directory_; }
  // Forgets what was read from the old folder.
  void setDirectory(std::filesystem::path directory);

  AudioClipPtr get(std::string_view name);

  // Reads a WAV file's header; nullptr if it is not a PCM WAV file.
  static AudioClipPtr readWav(const std::string& name, const std::filesystem::path& path);
  // An Ogg Vorbis file's rate, channels and length (from its last page); null if it is none.
  static AudioClipPtr readOgg(const std::string& name, const std::filesystem::path& path);

 private:
  std::filesystem::path directory_;
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace qb::engine
