/*
 * Looks up sound clips by name in one folder and reads their duration, sample rate and channel
 * count from the file headers, without decoding audio. A lookup answers from the found clips or
 * the failed names first; only a new name is checked, searched for on disk and passed to the WAV
 * or Ogg reader. A reader returns null for a file it cannot accept, which the lookup logs and
 * remembers. Both caches belong to the current folder, so changing it empties them.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace qb::engine {
namespace {
// Built byte by byte, so host byte order and alignment do not matter: 44 AC 00 00 (hex) gives
// 44100.
uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// A clip name is a file name inside the folder, never a path out of it.
bool plainName(std::string_view n) {
  // The leading-dot test also rejects "..", and an embedded NUL would cut the path short in the
  // system call.
  return !n.empty() && n.front() != '.' && n.find_first_of("/\\") == std::string_view::npos &&
         n.find('\0') == std::string_view::npos;
}
}  // namespace

AudioClipLibrary::AudioClipLibrary(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

AudioClipLibrary& AudioClipLibrary::global() {
  static AudioClipLibrary lib;
  return lib;
}

std::filesystem::path AudioClipLibrary::defaultDirectory() {
  // A variable set to an empty string counts as unset.
  if (const char* d = std::getenv("QUILLBAR_SOUNDS_DIR"); d && *d) return d;
  // The build writes the clips next to the binary.
  std::error_code ec;
  // Where this link cannot be read, ec is set instead of an exception thrown, and the relative
  // folder below is used.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && std::filesystem::is_directory(exe.parent_path() / "sounds", ec))
    return exe.parent_path() / "sounds";
  return "sounds";
}

void AudioClipLibrary::setDirectory(std::filesystem::path directory) {
  // Clips already handed out stay valid through their shared pointers; names that failed get a new
  // try in the new folder.
  directory_ = std::move(directory);
  clips_.clear();
  failed_.clear();
}

AudioClipPtr AudioClipLibrary::get(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  // A bad name is logged once, not on every request; a file added later stays unseen until
  // setDirectory clears the set.
  if (failed_.count(name)) return nullptr;
  const std::string key(name);
  if (!plainName(name)) {
    Log::errorf("Audio clip name is not a plain file name: \"{}\"", key);
    failed_.insert(key);
    return nullptr;
  }
  std::error_code ec;
  const auto ogg = directory_ / (key + ".ogg");
  // Ogg wins when both files exist, and an unreadable Ogg does not fall back to the WAV.
  const bool isOgg = std::filesystem::is_regular_file(ogg, ec);
  const auto path = isOgg ? ogg : directory_ / (key + ".wav");
  if (!isOgg && !std::filesystem::is_regular_file(path, ec)) {
    Log::errorf("Audio clip not found: {} ({})", key, path.string());
    failed_.insert(key);
    return nullptr;
  }
  AudioClipPtr clip = isOgg ? readOgg(key, path) : readWav(key, path);
  if (!clip) {
    Log::errorf("Audio clip is not a readable {} file: {} ({})", isOgg ? "Ogg Vorbis" : "WAV", key,
                path.string());
    failed_.insert(key);
    return nullptr;
  }
  clips_.emplace(key, clip);
  return clip;
}

AudioClipPtr AudioClipLibrary::readWav(const std::string& name, const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12)) return nullptr;
  if (std::string_view(reinterpret_cast<char*>(head), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
    return nullptr;
  uint32_t byteRate = 0;
  int channels = 0, rate = 0;
  bool haveFormat = false;
  // Walk the chunks up to the sample data; others (lists, facts) are skipped.
  for (;;) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return nullptr;
    const std::string_view id(reinterpret_cast<char*>(ch), 4);
    const uint32_t size = le32(ch + 4);
    if (id == "fmt ") {
      if (size < 16) return nullptr;
      unsigned char f[16];
      if (!in.read(reinterpret_cast<char*>(f), 16)) return nullptr;
      const uint16_t format = le16(f);
      if (format != 1 && format != 3 && format != 0xFFFE) return nullptr;
      channels = le16(f + 2);
      rate = static_cast<int>(le32(f + 4));
      byteRate = le32(f + 8);
      haveFormat = channels > 0 && rate > 0 && byteRate > 0;
      // 16 bytes are already read, and RIFF pads odd chunks to even length: size 18 skips 2 more.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      if (!haveFormat) return nullptr;
      auto clip = std::make_shared<AudioClip>();
      clip->name = name;
      clip->path = path.string();
      // Uses the declared size: 88200 bytes at 176400 bytes per second last 0.5 s.
      clip->duration = static_cast<float>(double(size) / double(byteRate));
      clip->sampleRate = rate;
      clip->channels = channels;
      return clip;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
    if (!in) return nullptr;
  }
}

AudioClipPtr AudioClipLibrary::readOgg(const std::string& name, const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // The first page holds the identification packet: 0x01 "vorbis", version, channels, rate.
  constexpr size_t kPageHead = 27;
  if (bytes.size() < kPageHead + 1 || bytes.compare(0, 4, "OggS") != 0) return nullptr;
  // Byte 26 counts the segment table's one-byte entries, which precede the packet: one entry puts
  // the body at 28.
  const size_t body = kPageHead + at(26);
  if (bytes.size() < body + 16 || at(body) != 1 || bytes.compare(body + 1, 6, "vorbis") != 0)
    return nullptr;
  const int channels = at(body + 11);
  const auto rate =
      static_cast<int>(le32(reinterpret_cast<const unsigned char*>(&bytes[body + 12])));
  if (channels <= 0 || rate <= 0) return nullptr;
  // The last page's granule position is the stream's length in samples.
  const size_t last = bytes.rfind("OggS");
  // The position takes 8 bytes from offset 6, so 14 must remain.
  if (last == std::string::npos || last + 14 > bytes.size()) return nullptr;
  uint64_t samples = 0;
  // Little-endian, so the highest byte goes in first; 96000 samples at 48000 Hz make 2 s.
  for (int i = 7; i >= 0; --i) samples = samples << 8 | at(last + 6 + static_cast<size_t>(i));
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->path = path.string();
  clip->duration = static_cast<float>(static_cast<double>(samples) / rate);
  clip->sampleRate = rate;
  clip->channels = channels;
  return clip;
}

}  // namespace qb::engine
