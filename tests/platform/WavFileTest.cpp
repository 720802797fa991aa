#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/WavFile.h"
#include "support/TempDir.h"

using qb::platform::WavFormat;
using qb::platform::WavStream;

namespace {
std::string le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// A WAV file with the given format fields and sample bytes; `claimed` overrides the data
// chunk's stated length, and a short odd-sized chunk stands between the format and the data.
std::string wav(int tag, int channels, int rate, int bits, const std::string& data,
                int64_t claimed = -1) {
  std::string fmt = le(static_cast<uint32_t>(tag), 2) + le(static_cast<uint32_t>(channels), 2) +
                    le(static_cast<uint32_t>(rate), 4) +
                    le(static_cast<uint32_t>(rate * channels * bits / 8), 4) +
                    le(static_cast<uint32_t>(channels * bits / 8), 2) +
                    le(static_cast<uint32_t>(bits), 2);
  std::string body = "WAVEfmt " + le(16, 4) + fmt + "LIST" + le(3, 4) + "abc" + '\0' + "data" +
                     le(static_cast<uint32_t>(claimed < 0 ? data.size() : claimed), 4) + data;
  return "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
}

std::string samples(std::initializer_list<int16_t> s) {
  std::string out;
  for (int16_t v : s) out += le(static_cast<uint16_t>(v), 2);
  return out;
}
}  // namespace

// Reads past chunks it does not know (padded to an even length) to the samples, frame by
// frame, and starts over on rewind; a header that claims more than the file holds is cut to
// what is there.
TEST(WavFile, StreamsSixteenBitSamplesPastOtherChunks) {
  qb::test::TempDir dir("wav");
  for (int64_t claimed : {int64_t{-1}, int64_t{1000}}) {
    SCOPED_TRACE(claimed);
    dir.write("a.wav", wav(1, 2, 44100, 16, samples({1, -1, 2, -2, 3, -3}), claimed));
    std::string why;
    auto s = WavStream::open((dir / "a.wav").string(), why);
    ASSERT_TRUE(s) << why;
    EXPECT_EQ(s->channels(), 2);
    EXPECT_EQ(s->format().rate, 44100);
    EXPECT_EQ(s->format().dataBytes, 12u);
    int16_t out[8] = {};
    EXPECT_EQ(s->read(out, 2), 2u);
    EXPECT_EQ(std::vector<int16_t>(out, out + 4), (std::vector<int16_t>{1, -1, 2, -2}));
    EXPECT_EQ(s->read(out, 4), 1u);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(s->read(out, 4), 0u);
    ASSERT_TRUE(s->rewind());
    EXPECT_EQ(s->read(out, 4), 3u);
    EXPECT_EQ(out[0], 1);
  }
}

// Anything that is not a readable integer PCM WAV is refused with a reason, and only 16-bit
// samples stream.
TEST(WavFile, RefusesWhatItCannotPlay) {
  qb::test::TempDir dir("wav");
  struct Case {
    const char* what;
    std::string bytes;
    bool header;  // readWavFormat accepts it
  };
  const Case cases[] = {
      {"text", "hello, not a sound file at all", false},
      {"float samples", wav(3, 1, 44100, 32, std::string(8, '\0')), false},
      {"six channels", wav(1, 6, 44100, 16, std::string(24, '\0')), false},
      {"12-bit", wav(1, 1, 44100, 12, std::string(4, '\0')), false},
      {"cut before the data", wav(1, 1, 44100, 16, "").substr(0, 40), false},
      {"8-bit", wav(1, 1, 22050, 8, std::string(4, '\x80')), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("b.wav", c.bytes);
    std::FILE* f = std::fopen((dir / "b.wav").c_str(), "rb");
    ASSERT_TRUE(f);
    WavFormat fmt;
    std::string why;
    EXPECT_EQ(qb::platform::readWavFormat(f, fmt, why), c.header) << why;
    std::fclose(f);
    why.clear();
    EXPECT_FALSE(WavStream::open((dir / "b.wav").string(), why));
    EXPECT_FALSE(why.empty());
  }
  std::string why;
  EXPECT_FALSE(WavStream::open((dir / "none.wav").string(), why));
}
