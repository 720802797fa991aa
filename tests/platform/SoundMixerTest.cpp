#include <gtest/gtest.h>

#include <vector>

#include "platform/SoundMixer.h"

using qb::platform::PcmClip;
using qb::platform::PcmStream;
using qb::platform::SoundMixer;

namespace {
PcmClip clip(std::vector<int16_t> samples, int channels = 1) {
  return PcmClip{std::move(samples), channels};
}

// Stereo frames as (left, right) pairs.
std::vector<int16_t> mixed(SoundMixer& m, size_t frames) {
  std::vector<int16_t> out(frames * 2, 7);
  m.mix(out.data(), frames);
  return out;
}

// Counts up from 1, `length` frames of mono, then ends; `rewindable` says whether it starts over.
class Counter final : public PcmStream {
 public:
  Counter(int length, bool rewindable) : length_(length), rewindable_(rewindable) {}
  int channels() const override { return 1; }
  size_t read(int16_t* out, size_t frames) override {
    size_t n = 0;
    while (n < frames && next_ < length_) out[n++] = static_cast<int16_t>(++next_);
    return n;
  }
  bool rewind() override {
    if (rewindable_) next_ = 0;
    return rewindable_;
  }

 private:
  int length_, next_ = 0;
  bool rewindable_;
};
}  // namespace

// Mono goes to both sides, stereo side by side, each at its volume; the sum is clipped, not
// wrapped, and a silent or unplayable volume still plays.
TEST(SoundMixer, SumsVoicesAtTheirVolumesAndClipsTheSum) {
  SoundMixer m(4);
  const PcmClip mono = clip({1000, 1000}), stereo = clip({2000, -2000, 2000, -2000}, 2);
  ASSERT_TRUE(m.play(1, mono, 1.0f, false));
  ASSERT_TRUE(m.play(2, stereo, 0.5f, false));
  EXPECT_EQ(mixed(m, 2), (std::vector<int16_t>{2000, 0, 2000, 0}));

  const PcmClip loud = clip({30000, -30000});
  ASSERT_TRUE(m.play(3, loud, 1.0f, false));
  ASSERT_TRUE(m.play(4, loud, 1.0f, false));
  EXPECT_EQ(mixed(m, 2), (std::vector<int16_t>{32767, 32767, -32768, -32768}));

  for (float v : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    ASSERT_TRUE(m.play(5, mono, v, true));
    EXPECT_EQ(mixed(m, 2), (std::vector<int16_t>{0, 0, 0, 0})) << v;
    EXPECT_TRUE(m.isPlaying(5));
    m.setVolume(5, 2.0f);  // at most full
    EXPECT_EQ(mixed(m, 1), (std::vector<int16_t>{1000, 1000}));
    m.stop(5);
  }
  EXPECT_EQ(m.voicesPlaying(), 0);
}

// A one-shot ends after its last frame and frees its channel; a loop starts over within the
// same buffer and plays on until stopped.
TEST(SoundMixer, OneShotsEndAndLoopsWrapInsideABuffer) {
  SoundMixer m(2);
  const PcmClip c = clip({1, 2, 3});
  ASSERT_TRUE(m.play(1, c, 1.0f, false));
  EXPECT_EQ(mixed(m, 5), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 0, 0, 0, 0}));
  EXPECT_FALSE(m.isPlaying(1));

  ASSERT_TRUE(m.play(2, c, 1.0f, true));
  EXPECT_EQ(mixed(m, 5), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2}));
  EXPECT_EQ(mixed(m, 2), (std::vector<int16_t>{3, 3, 1, 1}));
  EXPECT_TRUE(m.isPlaying(2));
  m.stop(2);
  EXPECT_FALSE(m.isPlaying(2));
  EXPECT_EQ(mixed(m, 1), (std::vector<int16_t>{0, 0}));
  EXPECT_FALSE(m.play(3, clip({}), 1.0f, false));  // nothing to play
  EXPECT_FALSE(m.play(0, c, 1.0f, false));         // 0 is no voice
}

// With every channel busy the oldest one-shot yields, never a loop; when all of them loop,
// the new voice does not play.
TEST(SoundMixer, BusyChannelsGiveUpTheOldestOneShot) {
  SoundMixer m(3);
  const PcmClip c = clip({1, 1, 1, 1});
  ASSERT_TRUE(m.play(10, c, 1.0f, true));
  ASSERT_TRUE(m.play(11, c, 1.0f, false));
  ASSERT_TRUE(m.play(12, c, 1.0f, false));
  ASSERT_TRUE(m.play(13, c, 1.0f, false));
  EXPECT_TRUE(m.isPlaying(10));
  EXPECT_FALSE(m.isPlaying(11));
  EXPECT_TRUE(m.isPlaying(12));
  EXPECT_TRUE(m.isPlaying(13));

  m.stop(12);
  m.stop(13);
  ASSERT_TRUE(m.play(14, c, 1.0f, true));
  ASSERT_TRUE(m.play(15, c, 1.0f, true));
  EXPECT_FALSE(m.play(16, c, 1.0f, false));
  EXPECT_EQ(m.voicesPlaying(), 3);
}

// The stream plays beside the clips and takes no channel; at its end it starts over when it
// loops, else it stops. A looping source that cannot start over, or has nothing to give,
// ends instead of spinning in the device's callback.
TEST(SoundMixer, TheStreamLoopsOrEndsAtItsEnd) {
  struct Case {
    const char* what;
    int length;
    bool loop, rewindable;
    std::vector<int16_t> left;  // the left side of 5 frames
    bool playingAfter;
  };
  const Case cases[] = {
      {"loops", 3, true, true, {1, 2, 3, 1, 2}, true},
      {"ends", 3, false, true, {1, 2, 3, 0, 0}, false},
      {"cannot start over", 3, true, false, {1, 2, 3, 0, 0}, false},
      {"empty", 0, true, true, {0, 0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundMixer m(1);
    m.playStream(7, std::make_unique<Counter>(c.length, c.rewindable), 1.0f, c.loop);
    EXPECT_TRUE(m.isPlaying(7));
    const std::vector<int16_t> out = mixed(m, 5);
    std::vector<int16_t> left;
    for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(m.isPlaying(7), c.playingAfter);
  }

  SoundMixer m(1);
  const PcmClip one = clip({100});
  ASSERT_TRUE(m.play(1, one, 1.0f, true));
  m.playStream(2, std::make_unique<Counter>(10, true), 0.5f, true);
  m.playStream(3, std::make_unique<Counter>(10, true), 1.0f, true);  // takes over
  EXPECT_FALSE(m.isPlaying(2));
  EXPECT_EQ(mixed(m, 2), (std::vector<int16_t>{101, 101, 102, 102}));
  EXPECT_EQ(m.voicesPlaying(), 2);
}
