/*
 * Walks the chunks of a WAV file to its format and samples, then hands the samples out in whole
 * frames. readWavFormat() leaves the file at the first sample, and WavStream::read() carries on
 * from there while left_ counts the bytes still to come. rewind() restores both position and
 * count. open() closes the file on its failure paths; after that the stream owns it.
 */
#include "platform/WavFile.h"

#include <bit>
#include <cstring>

namespace qb::platform {
namespace {
static_assert(std::endian::native == std::endian::little, "samples are read as stored");

uint32_t le32(const unsigned char* p) {
  // The top byte is widened before its shift, since 0x80 or more would overflow a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

bool readWavFormat(std::FILE* f, WavFormat& out, std::string& why) {
  unsigned char riff[12];
  if (std::fread(riff, 1, 12, f) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    why = "not a WAV file";
    return false;
  }
  bool haveFormat = false;
  WavFormat fmt;
  unsigned char head[8];
  while (std::fread(head, 1, 8, f) == 8) {
    const uint32_t size = le32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char b[16];
      if (size < 16 || std::fread(b, 1, 16, f) != 16) break;
      const uint16_t tag = le16(b);
      fmt.channels = le16(b + 2);
      fmt.rate = static_cast<int>(le32(b + 4));
      fmt.bits = le16(b + 14);
      if (tag != 1) {
        why = "not integer PCM (format " + std::to_string(tag) + ")";
        return false;
      }
      if (fmt.channels < 1 || fmt.channels > 2 || fmt.rate <= 0 ||
          (fmt.bits != 8 && fmt.bits != 16 && fmt.bits != 24 && fmt.bits != 32)) {
        why = "an unplayable format (" + std::to_string(fmt.channels) + " channels, " +
              std::to_string(fmt.bits) + " bits)";
        return false;
      }
      haveFormat = true;
      // Chunks are padded to an even length. A size of 17 skips the one byte left and one of
      // padding; otherwise the next header would be read a byte off.
      if (std::fseek(f, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR) != 0) break;
    } else if (std::memcmp(head, "data", 4) == 0) {
      // The frame size below comes from the format, so samples that precede it cannot be used.
      if (!haveFormat) break;
      fmt.dataStart = std::ftell(f);
      // A header written before its length was known says more than the file holds.
      std::fseek(f, 0, SEEK_END);
      const long end = std::ftell(f);
      fmt.dataBytes = static_cast<uint32_t>(std::min<long>(size, end - fmt.dataStart));
      const uint32_t frame = static_cast<uint32_t>(fmt.channels * fmt.bits / 8);
      // Drops a partial last frame: 1003 bytes of 16-bit stereo become 1000. The format check
      // above keeps the frame size from being zero.
      fmt.dataBytes -= fmt.dataBytes % frame;
      std::fseek(f, fmt.dataStart, SEEK_SET);
      // The caller's format is written only on success.
      out = fmt;
      return true;
    } else if (std::fseek(f, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
      break;
    }
  }
  why = haveFormat ? "no samples" : "no format";
  return false;
}

std::unique_ptr<WavStream> WavStream::open(const std::string& path, std::string& why) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = "cannot open it";
    return nullptr;
  }
  WavFormat fmt;
  if (!readWavFormat(f, fmt, why)) {
    std::fclose(f);
    return nullptr;
  }
  if (fmt.bits != 16) {
    why = std::to_string(fmt.bits) + "-bit samples do not stream";
    std::fclose(f);
    return nullptr;
  }
  std::unique_ptr<WavStream> s(new WavStream(f, fmt));
  s->left_ = fmt.dataBytes;
  return s;
}

WavStream::~WavStream() { std::fclose(file_); }

size_t WavStream::read(int16_t* out, size_t frames) {
  const size_t frameBytes = static_cast<size_t>(format_.channels) * 2;
  // Stopping at left_ keeps chunks that follow the samples from being played as sound.
  const size_t want = std::min<size_t>(frames, left_ / frameBytes);
  const size_t got = std::fread(out, frameBytes, want, file_);
  left_ -= static_cast<uint32_t>(got * frameBytes);
  if (got < want) left_ = 0;  // a read error ends the stream
  return got;
}

bool WavStream::rewind() {
  // The count is restored only after the seek succeeds; on false the mixer drops a looping stream.
  if (std::fseek(file_, format_.dataStart, SEEK_SET) != 0) return false;
  left_ = format_.dataBytes;
  return true;
}

}  // namespace qb::platform
