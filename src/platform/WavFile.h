#pragma once
// Uncompressed WAV files as the sound build writes them: the header's format and where the
// samples lie, and a 16-bit file read frame by frame as it plays (the music, which would cost
// megabytes decoded whole).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/SoundMixer.h"

namespace qb::platform {

struct WavFormat {
  int channels = 0;
  int rate = 0;
  int bits = 0;        // per sample: 8, 16, 24 or 32, integer PCM
  long dataStart = 0;  // byte offset of the first sample
  uint32_t dataBytes = 0;
};

// Reads the header of an integer PCM WAV file at the file's start; false with the reason.
bool readWavFormat(std::FILE* file, WavFormat& format, std::string& why);

class WavStream final : public PcmStream {
 public:
  // A 16-bit mono or stereo file; null with the reason for anything else.
  static std::unique_ptr<WavStream> open(const std::string& path, std::string& why);
  ~WavStream() override;
  WavStream(const WavStream&) = delete;
  WavStream& operator=(const WavStream&) = delete;

  const WavFormat& format() const { return format_; }
  int channels() const override { return format_.channels; }
  size_t read(int16_t* out, size_t frames) override;
  bool rewind() override;

 private:
  WavStream(std::FILE* file, const WavFormat& format) : file_(file), format_(format) {}
  std::FILE* file_;
  WavFormat format_;
  uint32_t left_ = 0;  // bytes of samples not yet read
};

}  // namespace qb::platform
