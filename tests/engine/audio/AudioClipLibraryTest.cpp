/*
 * Writes tiny WAV and Ogg files byte by byte into a temporary folder and checks what the clip
 * library reads from them by name. The helpers emit headers plus filler, so the expected durations
 * follow from the frame or sample counts passed in. The tests cover the choice between two
 * formats, repeated lookups and names that give no clip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace qb::engine;
using qb::test::TempDir;
namespace fs = std::filesystem;

namespace {
// Low byte first, as both containers store integers whatever the host's byte order: 44100 (0xAC44)
// goes out as 44 AC 00 00.
void put32(std::ofstream& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& o, uint16_t v) {
  o.put(static_cast<char>(v & 0xFF));
  o.put(static_cast<char>(v >> 8));
}

// A silent 16-bit PCM file, with a LIST chunk before the data as real tools write.
void writeWav(const fs::path& p, int rate, int channels, uint32_t frames) {
  std::ofstream o(p, std::ios::binary);
  const uint32_t data = frames * 2u * static_cast<uint32_t>(channels);
  o.write("RIFF", 4);
  // Counts everything after this field: 36 for the usual headers, 12 for the LIST chunk with its
  // pad byte, then the samples.
  put32(o, 36 + 12 + data);
  o.write("WAVEfmt ", 8);
  put32(o, 16);
  put16(o, 1);
  put16(o, static_cast<uint16_t>(channels));
  put32(o, static_cast<uint32_t>(rate));
  put32(o, static_cast<uint32_t>(rate * channels * 2));
  put16(o, static_cast<uint16_t>(channels * 2));
  put16(o, 16);
  o.write("LIST", 4);
  put32(o, 3);
  // The size above says 3 but four bytes follow, so a reader that skips without rounding up to
  // even lands one byte before the data chunk.
  o.write("abc\0", 4);  // odd size, padded
  o.write("data", 4);
  put32(o, data);
  for (uint32_t i = 0; i < data; ++i) o.put(0);
}
// The pages of an Ogg Vorbis stream as far as the library reads them: the identification
// packet on the first page, a last page whose granule position counts the samples.
void writeOgg(const fs::path& p, int rate, int channels, uint64_t samples) {
  std::ofstream o(p, std::ios::binary);
  auto page = [&](uint64_t granule, const std::string& body) {
    o.write("OggS", 4);
    o.put(0);
    // Flag 4 marks the last page and 2 the first, so samples must not be zero or the closing page
    // would be marked as an opening one.
    o.put(granule ? 4 : 2);
    for (int i = 0; i < 8; ++i) o.put(static_cast<char>((granule >> (8 * i)) & 0xFF));
    put32(o, 7);  // serial
    put32(o, granule ? 1 : 0);
    put32(o, 0);  // checksum, not read
    o.put(1);
    o.put(static_cast<char>(body.size()));
    o << body;
  };
  std::string id("\x01vorbis", 7);
  id += std::string(4, '\0');  // version
  id += static_cast<char>(channels);
  for (int i = 0; i < 4; ++i) id += static_cast<char>((rate >> (8 * i)) & 0xFF);
  id += std::string(13, '\0');
  page(0, id);
  page(samples, std::string(20, 'x'));
}
}  // namespace

TEST(AudioClipLibrary, OggVorbisIsPreferredAndItsLengthComesFromTheLastPage) {
  TempDir dir("audio");
  writeWav(dir.path / "music.wav", 44100, 1, 44100);
  // 66150 samples at 44100 Hz make 1.5 s while the WAV beside it lasts 1 s, so the duration also
  // shows which file was read.
  writeOgg(dir.path / "music.ogg", 44100, 1, 44100 * 3 / 2);
  { std::ofstream(dir.path / "noise.ogg") << "OggS but nothing after it"; }
  AudioClipLibrary lib(dir.path);
  auto music = lib.get("music");
  ASSERT_TRUE(music);
  EXPECT_EQ(fs::path(music->path).extension(), ".ogg");
  EXPECT_FLOAT_EQ(music->duration, 1.5f);
  EXPECT_EQ(music->sampleRate, 44100);
  EXPECT_EQ(music->channels, 1);
  LogCapture log;
  EXPECT_EQ(lib.get("noise"), nullptr);
  EXPECT_TRUE(log.containsError("not a readable Ogg Vorbis file: noise"));
}

TEST(AudioClipLibrary, ReadsClipsByNameAndKeepsThem) {
  TempDir dir("audio");
  writeWav(dir.path / "button.wav", 22050, 1, 11025);
  writeWav(dir.path / "music.wav", 44100, 2, 88200);
  AudioClipLibrary lib(dir.path);
  auto button = lib.get("button");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->name, "button");
  EXPECT_FLOAT_EQ(button->duration, 0.5f);
  EXPECT_EQ(button->sampleRate, 22050);
  auto music = lib.get("music");
  ASSERT_TRUE(music);
  EXPECT_FLOAT_EQ(music->duration, 2.0f);
  EXPECT_EQ(music->channels, 2);
  EXPECT_EQ(lib.get("button"), button);
}

TEST(AudioClipLibrary, BadNamesAndFilesLogOnceAndGiveNothing) {
  TempDir dir("audio");
  const fs::path clips = dir.path / "clips";
  fs::create_directories(clips);
  { std::ofstream(clips / "broken.wav") << "not a wave file at all"; }
  // A well-formed clip one folder above the library's root, so the null for ../outside cannot be
  // put down to a missing or broken file.
  writeWav(dir.path / "outside.wav", 8000, 1, 800);
  AudioClipLibrary lib(clips);
  LogCapture log;
  for (const char* name : {"missing", "broken", "../outside", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(lib.get(name), nullptr);
    EXPECT_EQ(lib.get(name), nullptr);
  }
  // Four names asked twice make eight failed lookups but only four lines.
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_TRUE(log.containsError("Audio clip not found: missing"));
  EXPECT_TRUE(log.containsError("broken"));
}
